/*
 * Looks over a whole content document for mistakes an operator can make while editing, and reports
 * the first one found as a sentence to show. editProblem first has strayKey walk the tree against
 * the table of known keys, then looks at tool names, royal links and notices. Values of an
 * unexpected type are passed over here; editSection hands the document on to the content's own
 * checks afterwards.
 */
#include "admin/content_checks.hpp"

#include <map>
#include <set>
#include <vector>

namespace lumora::server {

using nlohmann::json;

namespace {

constexpr std::size_t kLongestToolName = 60;  // characters, as a shop slot shows them

// The keys the server reads, by where they sit ("tools[]" is each entry of the list).
const std::map<std::string, std::set<std::string>>& knownKeys() {
  // A key newly read from the content must be added here too, or every edit of a document that has
  // it is refused.
  static const std::map<std::string, std::set<std::string>> keys = {
      {"",
       {"campaign", "notices", "zones", "characters", "tools", "knowledge", "provinces",
        "blink_prizes", "daily_prizes", "missions"}},
      {"campaign", {"start", "end", "open"}},
      {"notices", {"1", "2", "3"}},
      {"zones[]", {"id", "name", "route", "stretch_km"}},
      {"characters[]", {"id", "name"}},
      {"tools[]", {"id", "kind", "name", "price", "boost_kmh", "boost_hours"}},
      {"knowledge[]", {"id", "title", "detail"}},
      {"provinces[]", {"id", "name", "slogan", "royal", "knowledge"}},
      {"provinces[].slogan", {"question", "answer1", "answer2", "right"}},
      {"provinces[].royal", {"name", "detail", "link", "quiz"}},
      {"provinces[].royal.quiz", {"question", "answer1", "answer2", "right"}},
      {"blink_prizes[]", {"coins", "tool", "num", "weight"}},
      {"daily_prizes[]", {"coins", "tool", "num"}},
      {"missions[]", {"province", "tools"}},
      {"missions[].tools[]", {"tool", "require"}},
  };
  return keys;
}

// Walks the document depth first, building the path as it goes: the entries of "tools" are all
// looked up as "tools[]", so an unknown key "prise" in one gives tools[]: "prise" is not a key.
std::optional<std::string> strayKey(const json& value, const std::string& at) {
  if (value.is_array()) {
    for (const json& entry : value)
      if (auto problem = strayKey(entry, at + "[]")) return problem;
    return std::nullopt;
  }
  if (!value.is_object()) return std::nullopt;
  const auto known = knownKeys().find(at);
  // An object at a path the table does not list is left unchecked, along with everything below it.
  if (known == knownKeys().end()) return std::nullopt;
  for (const auto& [key, inner] : value.items()) {
    if (!known->second.count(key)) {
      return (at.empty() ? std::string("the file") : at) + ": \"" + key + "\" is not a key";
    }
    if (auto problem = strayKey(inner, at.empty() ? key : at + "." + key)) return problem;
  }
  return std::nullopt;
}

// Counts code points by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. A Thai
// letter takes three bytes and counts as one, as does a vowel or tone mark written above or below
// it.
std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool namesAHost(const std::string& link) {
  const std::size_t scheme = link.find("://");
  if (scheme == std::string::npos) return false;
  // When nothing follows the host, end is npos and the length below is very large; substr then
  // stops at the end of the text.
  const std::size_t end = link.find_first_of("/?#", scheme + 3);
  const std::string host = link.substr(scheme + 3, end - scheme - 3);
  // The host part may carry a port, but a space or an "@" in it is refused.
  return !host.empty() && host.find_first_of(" @") == std::string::npos;
}

std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

std::optional<std::string> editProblem(const json& document) {
  if (auto problem = strayKey(document, "")) return problem;
  // contains() has to come first, since operator[] on a const json requires the key to exist.
  if (document.contains("tools") && document["tools"].is_array()) {
    for (const json& tool : document["tools"]) {
      if (!tool.is_object() || !tool.contains("name") || !tool["name"].is_string()) continue;
      const std::string name = tool["name"].get<std::string>();
      // Dumped, not read as a number, so the message can quote an id of whatever type.
      const std::string id = tool.contains("id") ? tool["id"].dump() : "?";
      if (trimmed(name).empty()) return "tools (id " + id + "): the name is blank";
      if (characters(name) > kLongestToolName) {
        return "tools (id " + id + "): the name is longer than " +
               std::to_string(kLongestToolName) + " characters";
      }
    }
  }
  if (document.contains("provinces") && document["provinces"].is_array()) {
    for (const json& p : document["provinces"]) {
      if (!p.is_object() || !p.contains("royal") || !p["royal"].is_object()) continue;
      // value() gives a null when there is no link, and a null is not a string, so a royal without
      // a link passes.
      const json& link = p["royal"].value("link", json());
      if (link.is_string() && !namesAHost(link.get<std::string>())) {
        return "provinces (id " + p.value("id", json()).dump() + ") royal: \"link\" names no host";
      }
    }
  }
  if (document.contains("notices") && document["notices"].is_object()) {
    for (const auto& [kind, message] : document["notices"].items()) {
      // Searching backwards from position 0 tests the first character alone; an empty message
      // finds nothing and is refused as well.
      if (message.is_string() && message.get<std::string>().rfind(' ', 0) != 0) {
        return "notices[\"" + kind + "\"]: must begin with a space, as it follows the name";
      }
    }
  }
  return std::nullopt;
}

}  // namespace lumora::server
