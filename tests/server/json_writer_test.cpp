/*
 * Compares the text JsonWriter produces, byte for byte, with expected JSON, first for single
 * string values and then for a nested document. The string cases are also parsed again with
 * nlohmann::json, which throws on invalid JSON and so fails the test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "endpoints/json_writer.hpp"

namespace lumora::server {
namespace {

struct TextCase {
  const char* name;
  std::string value;
  std::string written;  // the JSON text of the value
};

class JsonWriterTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonWriterTextTest, WritesTheTextAsTheTreeWriterWould) {
  JsonWriter out;
  out.beginObject().text("k", GetParam().value).endObject();
  EXPECT_EQ(out.str(), "{\"k\":" + GetParam().written + "}");
  const auto tree = nlohmann::json::parse(out.str());
  // Both sides go through the same library's dump, so this compares the parsed values, whichever
  // way a character was escaped.
  EXPECT_EQ(tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
            nlohmann::json({{"k", nlohmann::json::parse(GetParam().written)}}).dump());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonWriterTextTest,
    ::testing::Values(
        TextCase{"Plain", "true", "\"true\""},
        TextCase{"QuoteAndBackslash", "a\"b\\c", R"("a\"b\\c")"},
        TextCase{"ControlCharacters", "a\nb\x01", R"("a\u000ab\u0001")"},
        TextCase{"ThaiKeptAsIs", "เหรียญทอง", "\"เหรียญทอง\""},
        TextCase{"BrokenUtf8Replaced", "a\xC3(b\xFF", "\"a\xEF\xBF\xBD(b\xEF\xBF\xBD\""},
        TextCase{"CutSequenceReplaced", "x\xE0\xB8", "\"x\xEF\xBF\xBD\xEF\xBF\xBD\""},
        TextCase{"SurrogateReplaced", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}),
    [](const auto& info) { return info.param.name; });

TEST(JsonWriterTest, NestsObjectsAndArraysWithNumbers) {
  JsonWriter out;
  out.beginObject()
      .text("status", "true")
      .number("coin", -12)
      .real("currentrun", 50)
      .real("endrun", 12.3)
      .real("broken", std::numeric_limits<double>::quiet_NaN())
      .beginArray("tool");
  // The writer carries its nesting and comma state between statements, so elements can be added in
  // a loop after the chain has stopped inside the array.
  for (int id : {1, 2})
    out.beginObject().number("toolid", id).endObject();
  out.endArray().beginArray("none").endArray().endObject();
  // A whole real keeps its decimal part, 50.0, whereas number() writes a bare integer. NaN has no
  // JSON form and becomes null.
  EXPECT_EQ(out.str(),
            R"({"status":"true","coin":-12,"currentrun":50.0,"endrun":12.3,"broken":null,)"
            R"("tool":[{"toolid":1},{"toolid":2}],"none":[]})");
}

}  // namespace
}  // namespace lumora::server
