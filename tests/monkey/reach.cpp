#include "reach.hpp"

#include <algorithm>
#include <span>

namespace monkey {

namespace {

// Every screen the game defines, and the panels of the run screen.
const char* const kScreens[] = {"home",      "register",  "register2",       "register3",
                                "register4", "register5", "selectcharacter", "selectrun",
                                "playGame",  "map",       "switchfriend",    "viewFriend",
                                "ranking",   "donate"};
const char* const kRunPanels[] = {
    "popupShop",      "popupBag", "popupMission", "popupNotification", "popupSlogan",
    "popupKnowledge", "popupJob", "popupJob2",    "popupDaily",        "popupSelectfriend"};

bool listed(std::span<const char* const> list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const char* n) { return name == n; });
}

// "label a/b (x, y)": the names of the list reached, out of the whole list.
void printPart(std::ostream& out, const char* label, std::span<const char* const> list,
               const std::set<std::string>& reached) {
  std::size_t count = 0;
  std::string names;
  for (const char* n : list) {
    if (!reached.count(n)) continue;
    ++count;
    names += (names.empty() ? "" : ", ") + std::string(n);
  }
  out << label << " " << count << "/" << list.size() << " (" << names << ")";
}

void printOthers(std::ostream& out, const char* label, std::span<const char* const> list,
                 const std::set<std::string>& reached) {
  std::string names;
  for (const auto& n : reached) {
    if (!listed(list, n)) names += (names.empty() ? "" : ", ") + n;
  }
  if (!names.empty()) out << "; " << label << " (" << names << ")";
}

}  // namespace

void Reach::screen(const std::string& name) {
  screens_.insert(name);
  // The relay screen goes on to the friend's run as it is entered, so it is never the current
  // screen; the friend's run is reached only through it.
  if (name == "viewFriend") screens_.insert("switchfriend");
}

void Reach::add(const Reach& other) {
  screens_.insert(other.screens_.begin(), other.screens_.end());
  panels_.insert(other.panels_.begin(), other.panels_.end());
}

void Reach::print(std::ostream& out) const {
  printPart(out, "screens", kScreens, screens_);
  printOthers(out, "other screens", kScreens, screens_);
  out << "; ";
  printPart(out, "run-screen panels", kRunPanels, panels_);
  printOthers(out, "other panels", kRunPanels, panels_);
}

std::vector<std::string> Reach::missed() const {
  std::vector<std::string> out;
  for (const char* n : kScreens) {
    if (!screens_.count(n)) out.push_back(n);
  }
  for (const char* n : kRunPanels) {
    if (!panels_.count(n)) out.push_back(n);
  }
  return out;
}

}  // namespace monkey
