/*
 * Checks parts the server is built on: token digests and their comparison, random secrets, the
 * picture cache and the synchronous setting of the SQLite storage. The tests share no state, as
 * each makes its own objects. In the cache test the order of calls matters, because every get
 * changes which picture is dropped next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "facebook/token_crypto.hpp"
#include "pictures/picture_cache.hpp"
#include "storage/sqlite_storage.hpp"

namespace lumora::server::testing {
namespace {

TEST(TokenCryptoTest, DigestsAreSha256InLowerCaseHex) {
  // Digests already stored keep matching: the same SHA-256, spelt the same way.
  EXPECT_EQ(tokenDigest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(tokenDigest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(TokenCryptoTest, DigestsCompareWholly) {
  const std::string d = tokenDigest("LUM1");
  EXPECT_TRUE(sameDigest(d, tokenDigest("LUM1")));
  EXPECT_FALSE(sameDigest(d, tokenDigest("LUM2")));
  // A prefix of 63 of the 64 digits: a comparison that stopped at the shorter length would accept
  // it.
  EXPECT_FALSE(sameDigest(d, d.substr(0, 63)));
  EXPECT_FALSE(sameDigest(d, ""));
}

TEST(TokenCryptoTest, RandomSecretsAreHexOfTheirLengthAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    // The argument counts bytes, and each is written as two hex digits.
    const std::string s = randomHex(24);
    EXPECT_EQ(s.size(), 48u);
    EXPECT_EQ(s.find_first_not_of("0123456789abcdef"), std::string::npos);
    seen.insert(s);
  }
  // The set drops repeats, so 100 entries mean that no two secrets were equal.
  EXPECT_EQ(seen.size(), 100u);
}

TEST(PictureCacheTest, DrawsEachNameAndSizeOnceAndStaysWithinItsBytes) {
  PictureCache cache(100);
  int drawn = 0;
  // Makes a drawing function that counts its runs. The letter shows which call drew the bytes, so
  // an 'a' where 'x' was offered proves a cached answer.
  auto picture = [&](char c, std::size_t n) {
    return [&drawn, c, n] {
      ++drawn;
      return std::string(n, c);
    };
  };
  EXPECT_EQ(*cache.get("a", 10, 10, picture('a', 40)), std::string(40, 'a'));
  EXPECT_EQ(*cache.get("a", 10, 10, picture('x', 40)), std::string(40, 'a'));
  EXPECT_EQ(*cache.get("a", 20, 10, picture('b', 40)), std::string(40, 'b')) << "a size of its own";
  EXPECT_EQ(drawn, 2);

  cache.get("a", 10, 10, picture('x', 40));  // now the most recent of the two
  cache.get("c", 10, 10, picture('c', 40));  // 120 bytes: the least recent ("a" 20x10) goes
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_LE(cache.bytes(), 100u);
  EXPECT_EQ(*cache.get("a", 10, 10, picture('x', 40)), std::string(40, 'a'));
  // 40 more bytes would again make 120, so "c", now the least recent, goes.
  EXPECT_EQ(*cache.get("a", 20, 10, picture('d', 40)), std::string(40, 'd')) << "drawn again";

  // Larger than the whole limit of 100, so it could never fit.
  EXPECT_EQ(cache.get("huge", 1, 1, picture('h', 500))->size(), 500u) << "answered, not kept";
  EXPECT_LE(cache.bytes(), 100u);
}

TEST(SqliteStorageTest, SynchronousIsNormalUnlessFullIsAsked) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("lumora-sync-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // SQLite reports NORMAL as 1 and FULL as 2. The setting belongs to a connection and not to the
  // file, so it is asked through the storage under test.
  for (auto [mode, pragma] : {std::pair{Synchronous::Normal, 1}, std::pair{Synchronous::Full, 2}}) {
    SqliteStorage storage((dir / ("db" + std::to_string(pragma))).string(), mode);
    auto tx = storage.begin(TxMode::Read);
    EXPECT_EQ(tx->queryOne("PRAGMA synchronous")->integer(0), pragma);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumora::server::testing
