#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace monkey {

// The screens and panels a run has been shown, against every one the game has.
class Reach {
 public:
  void screen(const std::string& name);
  void panel(const std::string& id) { panels_.insert(id); }
  // Adds what another run reached.
  void add(const Reach& other);
  // How many different things have been reached, to tell when a run stops finding new ones.
  std::size_t size() const { return screens_.size() + panels_.size(); }

  // "screens 12/14 (home, map, ...); run-screen panels ...; other panels ..."; a name outside
  // the game's lists is shown with the others, so that a new screen is never left uncounted.
  void print(std::ostream& out) const;
  // The game's screens and run-screen panels that were not reached.
  std::vector<std::string> missed() const;

 private:
  std::set<std::string> screens_;
  std::set<std::string> panels_;
};

}  // namespace monkey
