/*
 * Keeps recently checked tokens in a map under one mutex, which find and remember both take. Both
 * first turn the hex digest into its bytes outside the lock, and a malformed digest is neither
 * found nor stored.
 */
#include "facebook/token_cache.hpp"

#include "http/http_types.hpp"

namespace lumora::server {

std::optional<TokenCache::Key> TokenCache::keyOf(const std::string& digest) {
  Key key{};
  if (digest.size() != 2 * key.size()) return std::nullopt;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const int high = hexValue(digest[2 * i]), low = hexValue(digest[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one byte: "a3" is 10 * 16 + 3 = 163.
    key[i] = static_cast<unsigned char>(high * 16 + low);
  }
  return key;
}

std::optional<std::string> TokenCache::find(const std::string& digest, std::int64_t nowMs) {
  const auto key = keyOf(digest);
  if (!key) return std::nullopt;
  const std::lock_guard lock(mutex_);
  auto it = entries_.find(*key);
  if (it == entries_.end()) return std::nullopt;
  if (!fresh(it->second, nowMs)) {
    entries_.erase(it);
    return std::nullopt;
  }
  return it->second.user;
}

void TokenCache::remember(const std::string& digest, const std::string& user, std::int64_t nowMs) {
  const auto key = keyOf(digest);
  if (!key) return;
  const std::lock_guard lock(mutex_);
  // Replacing an entry does not grow the map, so only a new key at full capacity makes room first.
  if (entries_.size() >= capacity_ && !entries_.count(*key)) {
    std::erase_if(entries_, [&](const auto& entry) { return !fresh(entry.second, nowMs); });
    if (entries_.size() >= capacity_) entries_.clear();
  }
  entries_[*key] = Entry{user, nowMs};
}

}  // namespace lumora::server
