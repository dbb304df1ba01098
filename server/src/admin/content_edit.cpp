/*
 * Builds a new content from the live one plus a change, and answers either that content or the
 * reason it is refused. Edits and restores alike work on a copy of the live document and end in
 * checked(), which parses it and compares its provinces and tools with the live ones. Nothing here
 * publishes: the caller gets a value, and the live content is only read.
 */
#include "admin/content_edit.hpp"

#include <algorithm>
#include <map>

#include "admin/content_checks.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

std::map<int, int> provinceZones(const Content& c) {
  std::map<int, int> zones;
  for (const auto& [id, province] : c.provinces())
    zones[id] = province.zone;
  return zones;
}

std::vector<int> toolIds(const Content& c) {
  std::vector<int> ids;
  for (const Tool& tool : c.tools())
    ids.push_back(tool.id);
  // Sorted so that only the set of ids matters: tools listed as 3, 1, 2 match 1, 2, 3, and
  // reordering them is allowed.
  std::sort(ids.begin(), ids.end());
  return ids;
}

CheckedContent checked(const Content& live, json document) {
  Content next;
  try {
    next = Content::fromDocument(std::move(document));
  } catch (const ContentError& e) {
    return std::string(e.what());
  } catch (const json::exception& e) {
    // A value of the wrong type where the checks read it.
    return std::string("content: ") + e.what();
  }
  // Comparing the maps catches a province added, removed or moved to another zone in one step.
  if (provinceZones(next) != provinceZones(live)) {
    return std::string("provinces: the provinces and their zones must stay as they are");
  }
  if (toolIds(next) != toolIds(live)) {
    return std::string("tools: tools may be changed but not added or removed");
  }
  return next;
}

}  // namespace

const std::vector<std::string>& editableSections() {
  static const std::vector<std::string> sections = {"campaign",     "provinces", "knowledge",
                                                    "missions",     "tools",     "daily_prizes",
                                                    "blink_prizes", "notices"};
  return sections;
}

CheckedContent editSection(const Content& live, const std::string& section,
                           const std::string& valueText) {
  const auto& sections = editableSections();
  // Tested before the assignment below, which would otherwise create a new key for an unknown
  // name.
  if (std::find(sections.begin(), sections.end(), section) == sections.end()) {
    return "\"" + section + "\" is not a section that can be edited";
  }
  json value;
  try {
    value = json::parse(valueText);
  } catch (const json::exception& e) {
    return section + ": not JSON: " + e.what();
  }
  json document = live.document();
  // The section is replaced whole, not merged: a key left out of the new value is gone from the
  // result.
  document[section] = std::move(value);
  if (auto problem = editProblem(document)) return *problem;
  return checked(live, std::move(document));
}

namespace {

// With exceptions off, unreadable text parses to a discarded value, which is no object; it comes
// back as null just like valid JSON of another type.
json objectOf(const std::string& text) {
  json doc = json::parse(text, nullptr, false);
  return doc.is_object() ? doc : json();
}

}  // namespace

CheckedContent restoreDocument(const Content& live, const std::string& documentText) {
  json document;
  try {
    document = json::parse(documentText);
  } catch (const json::exception& e) {
    return std::string("content: not JSON: ") + e.what();
  }
  if (!document.is_object()) return std::string("content: not a JSON object");
  return checked(live, std::move(document));
}

std::vector<std::string> changedSections(const std::string& beforeText,
                                         const std::string& afterText) {
  const json before = objectOf(beforeText), after = objectOf(afterText);
  std::vector<std::string> out;
  for (const std::string& name : editableSections()) {
    // Values are compared as JSON, so spacing and the order of keys do not count as a change. A
    // section missing on both sides is equal, as both read as null.
    if (before.is_null() || after.is_null() ||
        before.value(name, json()) != after.value(name, json()))
      out.push_back(name);
  }
  return out;
}

CheckedContent restoreSections(const Content& live, const std::string& documentText,
                               const std::vector<std::string>& sections) {
  const json earlier = objectOf(documentText);
  if (earlier.is_null()) return std::string("content: the earlier version is not a JSON object");
  json document = live.document();
  for (const std::string& name : sections) {
    // One missing section refuses the whole restore; the sections already put back were changed
    // only in the local copy.
    if (!earlier.contains(name)) return "\"" + name + "\" is missing from the earlier version";
    document[name] = earlier[name];
  }
  return checked(live, std::move(document));
}

}  // namespace lumora::server
