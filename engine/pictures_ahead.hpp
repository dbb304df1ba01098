#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/lifetime.hpp"

namespace engine {

// The game's own pictures a screen will soon draw, named before it draws them so that the
// backend can decode them beforehand (the title screen names the run screen's). Each name is
// wanted on behalf of an owner: once every owner of a picture not yet decoded has gone, its
// decoding is given up.
class PicturesAhead {
 public:
  struct Wanted {
    std::string file;  // a name in the game's folder, as the display objects give it
    Owner owner;
  };
  using Listener = std::function<void(std::vector<Wanted>)>;

  void want(const std::vector<std::string>& files, const Owner& owner) {
    for (const std::string& file : files)
      wanted_.push_back({file, owner});
    if (!listener_.expired() && heard_) heard_(take());
  }
  // The backend hears of each name as it is wanted, for as long as its owner lives; names wanted
  // while nobody listened are handed over at once.
  void listen(Owner owner, Listener heard) {
    listener_ = std::move(owner);
    heard_ = std::move(heard);
    if (!wanted_.empty()) heard_(take());
  }
  // The names wanted and not yet handed to a listener.
  std::vector<Wanted> take() { return std::exchange(wanted_, {}); }

 private:
  std::vector<Wanted> wanted_;
  Owner listener_;
  Listener heard_;
};

}  // namespace engine
