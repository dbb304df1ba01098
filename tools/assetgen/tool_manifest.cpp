#include "tool_manifest.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "tool_catalogue.hpp"

namespace lumora::assetgen {

namespace {

// Tools below this id are shown by the bag as "id_kind", later ones by two digits.
constexpr int kNamedByDigits = 16;
// Every name of both readings up to here exists, whether a tool takes it or not.
constexpr int kLastNumbered = 15;
constexpr int kLastTwoDigit = 30;
constexpr int kSize = 160;

std::string numbered(int n, int kind) {
  return "assets/obj/" + std::to_string(n) + "_" + std::to_string(kind) + ".png";
}

std::string twoDigit(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return "assets/obj/" + std::string(buf) + ".png";
}

}  // namespace

void toolEntries(std::vector<AssetEntry>& out) {
  // The shop shows the tool at place n of its kind's catalogue as "n_kind"; the bag shows a tool
  // by its id. The server's content checker keeps both readings of a name on one tool.
  std::map<std::string, const CatalogueTool*> shows;
  auto assign = [&shows](const std::string& name, const CatalogueTool& tool) {
    auto [it, added] = shows.emplace(name, &tool);
    if (!added && it->second != &tool)
      throw std::logic_error(name + " would show two tools of the catalogue");
  };
  int places[3] = {0, 0, 0};
  int lastId = 0;
  for (const CatalogueTool& t : toolCatalogue()) {
    lastId = std::max(lastId, t.id);
    assign(numbered(++places[t.kind], t.kind), t);
    assign(t.id < kNamedByDigits ? numbered(t.id, t.kind) : twoDigit(t.id), t);
  }
  auto entry = [&](const std::string& name, int number, int kind) {
    AssetEntry e{.name = name, .width = kSize, .height = kSize, .kind = Kind::Tool};
    const auto it = shows.find(name);
    if (it != shows.end()) {
      e.label = it->second->name;
      e.number = it->second->id;
      e.variant = it->second->kind;
    } else {
      e.number = number;
      e.variant = kind;
    }
    out.push_back(std::move(e));
  };
  for (int kind = 1; kind <= 2; ++kind) {
    for (int n = 1; n <= std::max(kLastNumbered, places[kind]); ++n)
      entry(numbered(n, kind), n, kind);
  }
  for (int n = kNamedByDigits; n <= std::max(kLastTwoDigit, lastId); ++n)
    entry(twoDigit(n), n, 0);
}

}  // namespace lumora::assetgen
