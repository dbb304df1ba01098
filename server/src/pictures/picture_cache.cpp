#include "pictures/picture_cache.hpp"

namespace lumora::server {

PictureCache::Picture PictureCache::get(const std::string& name, int width, int height,
                                        const std::function<std::string()>& draw) {
  const std::string key = std::to_string(width) + "x" + std::to_string(height) + " " + name;
  {
    const std::lock_guard lock(mutex_);
    auto it = byKey_.find(key);
    if (it != byKey_.end()) {
      recent_.splice(recent_.begin(), recent_, it->second);
      return it->second->picture;
    }
  }
  // Drawn without the lock, so that one slow picture holds up no other; two threads asking for
  // the same new picture may both draw it, and the first one kept wins.
  auto picture = std::make_shared<const std::string>(draw());
  const std::lock_guard lock(mutex_);
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second->picture;
  if (picture->size() > maxBytes_) return picture;
  recent_.push_front({key, picture});
  byKey_[key] = recent_.begin();
  bytes_ += picture->size();
  while (bytes_ > maxBytes_) {
    const Entry& oldest = recent_.back();
    bytes_ -= oldest.picture->size();
    byKey_.erase(oldest.key);
    recent_.pop_back();
  }
  return picture;
}

std::size_t PictureCache::bytes() const {
  const std::lock_guard lock(mutex_);
  return bytes_;
}

std::size_t PictureCache::size() const {
  const std::lock_guard lock(mutex_);
  return byKey_.size();
}

}  // namespace lumora::server
