/*
 * Builds the text and links of the Facebook share for a knowledge card, and reads from the
 * dialog's reply whether it was posted.
 */
#include "panels/run/share_feed.hpp"

#include <nlohmann/json.hpp>

namespace lumora::panel {

DialogParams knowledgeFeed(const Settings& settings, const std::string& firstName,
                           const std::string& question, const std::string& answer) {
  // An array holding one object with a name and a link. It travels as JSON text, hence the dump()
  // below.
  const nlohmann::json actions =
      nlohmann::json::array({{{"name", "ร่วมLumora"}, {"link", settings.appPageUrl}}});
  return {
      {"name", "Lumora III"},
      {"caption", "คุณ " + firstName +
                      " นักวิ่งออนไลน์จากกิจกรรม “Lumoraออนไลน์ ปี 3” ได้แบ่งปันสาระน่ารู้ให้แก่เพื่อนๆ "
                      "คำถาม:" +
                      question},
      {"description", "คำตอบ:" + answer},
      {"link", settings.appPageUrl},
      {"picture", settings.publicSite + "images/share/share-wall-2.jpg"},
      {"actions", actions.dump()},
  };
}

bool posted(const std::string& dialogReply) {
  return dialogReply.find("post_id=") != std::string::npos;
}

}  // namespace lumora::panel
