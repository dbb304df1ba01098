#pragma once

#include <string>

namespace lumora::server {

// Operator passwords as Argon2id hashes (libsodium's crypto_pwhash_str, which carries its own
// salt and cost in the text it gives).
std::string hashPassword(const std::string& password);
bool passwordMatches(const std::string& hash, const std::string& password);

// A new random session id, 32 bytes from libsodium as hex digits.
std::string newSessionId();

}  // namespace lumora::server
