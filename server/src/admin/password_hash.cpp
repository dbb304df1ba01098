/*
 * Hashes and checks operator passwords and makes session ids with libsodium, which each function
 * starts first.
 */
#include "admin/password_hash.hpp"

#include <sodium.h>

#include <stdexcept>

namespace lumora::server {

namespace {

void initSodium() {
  // Safe to call from any thread, any number of times.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

std::string hashPassword(const std::string& password) {
  initSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("not enough memory to hash the password");
  }
  return out;
}

bool passwordMatches(const std::string& hash, const std::string& password) {
  initSodium();
  // Any nonzero result is a no, so a text that is no valid hash gives false rather than an
  // exception.
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string newSessionId() {
  initSodium();
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  // Two digits a byte and the closing zero: 65 characters, of which the id keeps 64.
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

}  // namespace lumora::server
