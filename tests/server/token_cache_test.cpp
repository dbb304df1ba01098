// The token cache keys tokens by their digest's bytes: digests that differ anywhere, even in one
// hex digit, are different tokens, and an entry goes once its time is up.
#include <gtest/gtest.h>

#include "facebook/token_cache.hpp"
#include "facebook/token_crypto.hpp"

namespace lumora::server {
namespace {

TEST(TokenCache, DigestsThatDifferAnywhereAreDifferentTokens) {
  TokenCache cache(5'000, 16);
  const std::string a = tokenDigest("LUMtoken-a");
  std::string lastDigit = a, firstDigit = a;
  lastDigit.back() = lastDigit.back() == '0' ? '1' : '0';
  firstDigit.front() = firstDigit.front() == 'f' ? 'e' : 'f';
  cache.remember(a, "100000000000001", 0);
  cache.remember(lastDigit, "100000000000002", 0);
  EXPECT_EQ(cache.find(a, 10), "100000000000001");
  EXPECT_EQ(cache.find(lastDigit, 10), "100000000000002");
  EXPECT_EQ(cache.find(firstDigit, 10), std::nullopt);
  EXPECT_EQ(cache.find(a, 5'000), std::nullopt) << "its time is up";
}

TEST(TokenCache, WhenFullTheEntriesThatRanOutGoFirst) {
  TokenCache cache(1'000, 2);
  const std::string old = tokenDigest("old"), kept = tokenDigest("kept");
  cache.remember(old, "1", 0);
  cache.remember(kept, "2", 900);
  cache.remember(tokenDigest("new"), "3", 1'500);
  EXPECT_EQ(cache.find(old, 1'500), std::nullopt);
  EXPECT_EQ(cache.find(kept, 1'500), "2");
  EXPECT_EQ(cache.find(tokenDigest("new"), 1'500), "3");
}

}  // namespace
}  // namespace lumora::server
