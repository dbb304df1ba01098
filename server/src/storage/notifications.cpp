#include "storage/notifications.hpp"

namespace lumora::server {

namespace {

template <typename T>
Value orNull(const std::optional<T>& v) {
  return v ? Value(static_cast<std::int64_t>(*v)) : Value(nullptr);
}

}  // namespace

std::int64_t Notifications::add(const NewNotification& n, std::int64_t nowMs) {
  tx_.execute(
      "INSERT INTO notifications (fbid, from_id, kind, toolid, num, request_id, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {n.fbid, n.fromId, n.kind, orNull(n.toolid), orNull(n.num), orNull(n.requestId), nowMs});
  return tx_.lastInsertId();
}

}  // namespace lumora::server
