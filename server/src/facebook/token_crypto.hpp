#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora::server {

// Tokens are kept only as digests: SHA-256 of the token, as 64 lower-case hex digits.
std::string tokenDigest(std::string_view token);

// Whether two digests are the same, in a time that does not tell where they differ.
bool sameDigest(std::string_view a, std::string_view b);

// A new secret of `bytes` random bytes from OpenSSL's generator, as hex digits. Throws when the
// generator cannot give them.
std::string randomHex(std::size_t bytes);

}  // namespace lumora::server
