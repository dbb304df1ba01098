/*
 * Maps a token to its user in memory, under one mutex; entries that have run out go when looked up
 * or when room is needed.
 */
#include "facebook/token_cache.hpp"

namespace lumora::server {

std::optional<std::string> TokenCache::find(const std::string& token, std::int64_t nowMs) {
  const std::lock_guard lock(mutex_);
  auto it = entries_.find(token);
  if (it == entries_.end()) return std::nullopt;
  if (!fresh(it->second, nowMs)) {
    entries_.erase(it);
    return std::nullopt;
  }
  return it->second.user;
}

void TokenCache::remember(const std::string& token, const std::string& user, std::int64_t nowMs) {
  const std::lock_guard lock(mutex_);
  // A token already held only has its entry replaced, which needs no room.
  if (entries_.size() >= capacity_ && !entries_.count(token)) {
    std::erase_if(entries_, [&](const auto& entry) { return !fresh(entry.second, nowMs); });
    if (entries_.size() >= capacity_) entries_.clear();
  }
  entries_[token] = Entry{user, nowMs};
}

}  // namespace lumora::server
