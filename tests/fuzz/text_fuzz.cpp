// The text helpers that read outside text: `split`, the form encoding both ways, the invite
// dialog's reply address and share.php's plain-text reply. The first byte picks the separators
// `split` is given, so that every kind of cut is tried.
#include <string>

#include "app/helpers.hpp"
#include "fuzz/fuzz_input.hpp"
#include "panels/run/reward_reply.hpp"
#include "screens/run/invite_friends.hpp"

namespace {

bool isSeparator(char c, std::string_view separators) {
  return std::isspace(static_cast<unsigned char>(c)) ||
         separators.find(c) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumora;
  using fuzz::expect;
  if (size == 0) return 0;
  constexpr std::string_view kSeparators[] = {"", "|", "?", "&", "=", ",|"};
  const std::string_view separators = kSeparators[data[0] % std::size(kSeparators)];
  const std::string_view text = fuzz::textOf(data + 1, size - 1);

  // The pieces are the text without its cuts, none empty and none holding a cut.
  std::string kept;
  for (const char c : text)
    if (!isSeparator(c, separators)) kept += c;
  std::string joined;
  for (const auto& piece : split(text, separators)) {
    expect(!piece.empty());
    for (const char c : piece)
      expect(!isSeparator(c, separators));
    joined += piece;
  }
  expect(joined == kept);

  // An encoded text is safe in a query and reads back as it was.
  const std::string encoded = url_encode(text);
  for (const char c : encoded)
    expect(std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("-_.~+%").find(c) != std::string_view::npos);
  expect(url_decode(encoded) == text);

  for (const auto& id : invitedIds(text))
    expect(!id.empty());
  panel::decodeShareRecorded(text);
  return 0;
}
