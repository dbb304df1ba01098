#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

struct ContentEdit {
  std::int64_t id = 0;
  std::string operatorName;
  std::int64_t atMs = 0;
  std::string section;     // "provinces", or "rollback of 3"
  std::string baseDigest;  // the content file the edit was made on
  std::string beforeDoc;   // the whole content document, as JSON text
  std::string afterDoc;
};

// Every accepted content edit, kept so that any can be rolled back.
class ContentEdits {
 public:
  explicit ContentEdits(Transaction& tx) : tx_(tx) {}

  std::int64_t add(const ContentEdit& edit);
  std::optional<ContentEdit> find(std::int64_t id);
  std::optional<ContentEdit> latest();
  // The edits made after `id`, oldest first, with their documents.
  std::vector<ContentEdit> after(std::int64_t id);
  // Newest first, without the documents.
  std::vector<ContentEdit> recent(int limit);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
