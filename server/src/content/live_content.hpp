#pragma once

#include <memory>
#include <mutex>

#include "content/content.hpp"

namespace lumora::server {

// The content requests are answered with. An operator's accepted edit replaces it as a whole;
// a request keeps the version it started with to its end.
class LiveContent {
 public:
  explicit LiveContent(Content initial)
      : current_(std::make_shared<const Content>(std::move(initial))) {}

  std::shared_ptr<const Content> current() const {
    std::lock_guard lock(mutex_);
    return current_;
  }
  void replace(Content next) {
    auto fresh = std::make_shared<const Content>(std::move(next));
    std::lock_guard lock(mutex_);
    current_ = std::move(fresh);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const Content> current_;
};

}  // namespace lumora::server
