#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::server {

// Writes a JSON reply straight into its text, for the endpoints every request of the app goes
// through: no tree of values to build and free. Keys and texts are escaped; bytes that are not
// UTF-8 become U+FFFD, as the tree's own writer does.
class JsonWriter {
 public:
  JsonWriter() { out_.reserve(256); }

  JsonWriter& beginObject(std::string_view key = {});
  JsonWriter& endObject();
  JsonWriter& beginArray(std::string_view key);
  JsonWriter& endArray();
  JsonWriter& text(std::string_view key, std::string_view value);
  JsonWriter& number(std::string_view key, std::int64_t value);
  // Written as the shortest text that reads back the same, with ".0" on a whole number.
  JsonWriter& real(std::string_view key, double value);

  const std::string& str() const { return out_; }

 private:
  void next(std::string_view key);
  void quoted(std::string_view s);

  std::string out_;
  std::vector<bool> first_;  // per open object or array: nothing written in it yet
};

}  // namespace lumora::server
