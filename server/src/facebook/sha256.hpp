#pragma once

#include <string>
#include <string_view>

namespace lumora::server {

// SHA-256 of the text, as 64 lower-case hex digits. Tokens are kept only as such digests.
std::string sha256Hex(std::string_view text);

// A new secret of `bytes` random bytes from the system's source, as hex digits.
std::string randomHex(std::size_t bytes);

}  // namespace lumora::server
