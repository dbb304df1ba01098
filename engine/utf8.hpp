#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Decodes UTF-8 leniently: a malformed byte becomes U+FFFD so server text can never break layout.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
// Thai above and below vowels and tone marks, and other marks that take no width of their own.
bool isCombining(char32_t c);

}  // namespace engine::utf8
