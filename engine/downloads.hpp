#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/http.hpp"
#include "engine/paths.hpp"
#include "engine/picture_changes.hpp"

namespace engine {

// Fetches a remote picture into a named file of a data folder. The name must be a plain file
// name (see isSafeFileName); otherwise the download fails quietly and nothing is written.
class Downloads {
 public:
  Downloads(Http& http, const Paths& paths, PictureChanges& changes)
      : http_(http), paths_(paths), changes_(changes) {}

  void fetch(std::string url, std::string fileName, Folder folder, Owner owner,
             std::function<void(bool ok)> done);
  // Delivers refusals; the engine calls it once a frame, so no callback runs inside fetch().
  void poll();
  std::size_t queued() const { return refused_.size(); }

 private:
  Http& http_;
  const Paths& paths_;
  PictureChanges& changes_;
  std::vector<std::pair<Owner, std::function<void(bool)>>> refused_;
};

}  // namespace engine
