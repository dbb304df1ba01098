#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lumora::server {

// Drawn pictures kept by name and size, so that a picture asked for again is not drawn again.
// What it holds is bounded in bytes: the picture used least recently goes first. Safe to use
// from every thread.
class PictureCache {
 public:
  using Picture = std::shared_ptr<const std::string>;

  explicit PictureCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  // The picture of that name and size, drawn by `draw` when it is not held.
  Picture get(const std::string& name, int width, int height,
              const std::function<std::string()>& draw);

  std::size_t bytes() const;
  std::size_t size() const;

 private:
  struct Entry {
    std::string key;
    Picture picture;
  };

  mutable std::mutex mutex_;
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::list<Entry> recent_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
};

}  // namespace lumora::server
