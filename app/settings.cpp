/*
 * Registers the command-line options that override settings; an option that is not given leaves
 * its field alone. The options hold references into settings, so that object must outlive the
 * parse.
 */
#include "app/settings.hpp"

#include <CLI/CLI.hpp>

namespace lumora {

namespace {

// An address the game appends paths to must end in "/".
void requireSlash(const std::string& option, const std::string& address) {
  // The empty test comes first because back() needs a character. Without the slash, "host:8080"
  // followed by "graph/" would run together as "host:8080graph/".
  if (address.empty() || address.back() != '/')
    throw CLI::ValidationError("The address given to " + option + " must end in \"/\".");
}

}  // namespace

void addSettingOptions(CLI::App& cli, Settings& settings) {
  // A fresh object, so the help shows the built-in addresses even when settings already holds
  // others.
  const Settings defaults;
  cli.add_option_function<std::string>(
         "--host",
         [&settings](const std::string& url) {
           requireSlash("--host", url);
           // The development server is the game's web site too.
           settings.HOST = settings.publicSite = url;
         },
         "the game server's address, ending in \"/\"")
      ->type_name("URL")
      ->default_str(defaults.HOST);
  cli.add_option_function<std::string>(
         "--graph",
         [&settings](const std::string& url) {
           requireSlash("--graph", url);
           settings.graph = url;
         },
         "the Facebook service's address, ending in \"/\"")
      ->type_name("URL")
      ->default_str(defaults.graph);
  cli.add_option("--fb-user", settings.fbUser, "the account the Facebook stand-in signs in")
      ->type_name("ID");
}

}  // namespace lumora
