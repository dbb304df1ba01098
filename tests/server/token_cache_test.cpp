// The token cache keys tokens by the whole token: tokens that differ anywhere, even in their last
// character, are different tokens, and an entry goes once its time is up.
#include <gtest/gtest.h>

#include "facebook/token_cache.hpp"

namespace lumora::server {
namespace {

TEST(TokenCache, TokensThatDifferAnywhereAreDifferentTokens) {
  TokenCache cache(5'000, 16);
  const std::string a = "LUMtoken-a";
  std::string lastChar = a, prefix = a.substr(0, a.size() - 1);
  lastChar.back() = 'b';
  cache.remember(a, "100000000000001", 0);
  cache.remember(lastChar, "100000000000002", 0);
  EXPECT_EQ(cache.find(a, 10), "100000000000001");
  EXPECT_EQ(cache.find(lastChar, 10), "100000000000002");
  EXPECT_EQ(cache.find(prefix, 10), std::nullopt);
  EXPECT_EQ(cache.find(a + "a", 10), std::nullopt);
  EXPECT_EQ(cache.find(a, 5'000), std::nullopt) << "its time is up";
}

TEST(TokenCache, WhenFullTheEntriesThatRanOutGoFirst) {
  TokenCache cache(1'000, 2);
  cache.remember("old", "1", 0);
  cache.remember("kept", "2", 900);
  cache.remember("new", "3", 1'500);
  EXPECT_EQ(cache.find("old", 1'500), std::nullopt);
  EXPECT_EQ(cache.find("kept", 1'500), "2");
  EXPECT_EQ(cache.find("new", 1'500), "3");
}

}  // namespace
}  // namespace lumora::server
