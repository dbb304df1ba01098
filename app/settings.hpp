#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace lumora {

// Fixed configuration of the app; development and tests override some of it from the command
// line. The local server's Facebook stand-in knows the same ids.
struct Settings {
  std::string HOST = "http://127.0.0.1:8080/";
  std::string graph = "http://127.0.0.1:8080/graph/";
  std::string appId = "1000000000001";
  std::vector<std::string> permission = {"publish_actions", "email", "user_likes", "user_birthday",
                                         "user_photos"};
  std::string sponsorPageId = "1000000000002";
  std::string sponsorPageUrl = "https://www.facebook.com/1000000000002";
  std::string sponsorMobilePageUrl = "https://m.facebook.com/1000000000002";
  // The game's Facebook application page and its public web site, which a shared card links to
  // and takes its picture from.
  std::string appPageUrl = "https://apps.facebook.com/1000000000001/";
  std::string publicSite = "http://127.0.0.1:8080/";
  // Dental and health advice sites, in the order of the doctor links panel: a dentistry
  // faculty's ask-a-dentist page, the dental council's web board, the public-health
  // department's web board, a dental school, a site for asking doctors, a health site's clinic
  // page and a dental clinic's blog.
  std::vector<std::string> doctorLinks = {
      "https://www.dent.chula.ac.th/",       "https://www.dentalcouncil.or.th/",
      "https://dental.anamai.moph.go.th/",   "https://dt.mahidol.ac.th/",
      "https://www.doctor.or.th/",           "https://www.haamor.com/",
      "https://www.bangkokdentalcenter.com/"};
  // The account the Facebook stand-in signs in; empty lets it pick its default player.
  std::string fbUser;
};

// The settings development and tests give on the command line: --host (the game server, which is
// the game's web site too), --graph (the Facebook service) and --fb-user, written into `settings`
// as the line is parsed.
void addSettingOptions(CLI::App& cli, Settings& settings);

}  // namespace lumora
