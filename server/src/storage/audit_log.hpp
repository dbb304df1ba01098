#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

struct AuditEntry {
  std::int64_t id = 0;
  std::string operatorName;
  std::int64_t atMs = 0;
  std::string action;  // "campaign closed", "finishers exported", ...
  std::string detail;
};

// What operators did, newest first. Entries are only ever added.
class AuditLog {
 public:
  explicit AuditLog(Transaction& tx) : tx_(tx) {}

  void add(const std::string& operatorName, std::int64_t nowMs, const std::string& action,
           const std::string& detail = "");
  std::vector<AuditEntry> recent(int limit);
  // Newest first, older than `beforeId` when given, with `text` (case-blind) in the operator,
  // action or detail when it is not empty.
  std::vector<AuditEntry> page(std::optional<std::int64_t> beforeId, const std::string& text,
                               int limit);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
