// The web build served at /play/: the right file with its type, the gzip copy to browsers that
// take it, a cheap "still current" answer, and nothing outside the build's folder.
#include "web/web_game.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lumora::server {
namespace {

// Every test starts from the same small build, with one more file beside it. get() makes a new
// WebGame for each request, so a second answer can rest only on the files and the request, not on
// what an earlier object remembered.
class WebGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("lumora-web-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "build");
    write("build/index.html", "<!doctype html>");
    write("build/lumora.wasm", "wasm bytes");
    // Not real gzip data: the two copies hold different text so that a body shows which file was
    // served.
    write("build/lumora.wasm.gz", "gzip bytes");
    // This file exists where the ../ paths of the last test lead, so their 404 can't come from a
    // file that is simply missing.
    write("secret.txt", "outside");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before the next request reads it.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  HttpResponse get(const std::string& path, const std::string& acceptEncoding = "",
                   const std::string& ifNoneMatch = "") {
    HttpRequest r;
    r.method = "GET";
    r.path = path;
    r.acceptEncoding = acceptEncoding;
    r.ifNoneMatch = ifNoneMatch;
    return WebGame(dir_ / "build").handle(r);
  }
  // An absent header and an empty one both give "", and names must match in case.
  static std::string header(const HttpResponse& r, const std::string& name) {
    for (const auto& [k, v] : r.headers) {
      if (k == name) return v;
    }
    return "";
  }
  std::filesystem::path dir_;
};

TEST_F(WebGameTest, ServesThePageAndTheCodeWithTheirTypes) {
  const HttpResponse page = get("/play/");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_EQ(page.body, "<!doctype html>");
  EXPECT_EQ(header(page, "Cache-Control"), "no-cache");

  const HttpResponse plainCode = get("/play/lumora.wasm", "br");
  EXPECT_EQ(plainCode.contentType, "application/wasm");
  EXPECT_EQ(plainCode.body, "wasm bytes");
  EXPECT_EQ(header(plainCode, "Content-Encoding"), "");

  const HttpResponse gzipped = get("/play/lumora.wasm", "br, gzip;q=0.8");
  EXPECT_EQ(gzipped.body, "gzip bytes");
  EXPECT_EQ(header(gzipped, "Content-Encoding"), "gzip");
  EXPECT_EQ(header(gzipped, "Vary"), "Accept-Encoding");
  // Two bodies under one address need two tags, or a browser holding one copy could be told that
  // the other is still current.
  EXPECT_NE(header(gzipped, "ETag"), header(plainCode, "ETag"));
  // A weight of 0 refuses gzip although the header names it, so finding the word alone is not
  // enough.
  EXPECT_EQ(get("/play/lumora.wasm", "gzip;q=0").body, "wasm bytes");

  const HttpResponse bare = get("/play");
  EXPECT_EQ(bare.status, 301);
  EXPECT_EQ(header(bare, "Location"), "/play/");
}

TEST_F(WebGameTest, AnswersNotModifiedUntilANewBuildReplacesAFile) {
  const std::string etag = header(get("/play/index.html"), "ETag");
  ASSERT_FALSE(etag.empty());
  const HttpResponse same = get("/play/index.html", "", etag);
  EXPECT_EQ(same.status, 304);
  EXPECT_TRUE(same.body.empty());

  // The new text has another length too, so a tag that counts the size changes even if both writes
  // get the same file time.
  write("build/index.html", "<!doctype html><p>a new version</p>");
  const HttpResponse fresh = get("/play/index.html", "", etag);
  EXPECT_EQ(fresh.status, 200);
  EXPECT_EQ(fresh.body, "<!doctype html><p>a new version</p>");
}

TEST_F(WebGameTest, RefusesEveryNameOutsideTheBuild) {
  for (const char* path : {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play/.hidden",
                           "/play/sub/index.html", "/play/missing.js", "/play/lumora.js\n"}) {
    EXPECT_EQ(get(path).status, 404) << path;
  }
  HttpRequest post;
  post.method = "POST";
  post.path = "/play/index.html";
  EXPECT_EQ(WebGame(dir_ / "build").handle(post).status, 405);
  // Without a build folder the answer is 404 even to a POST, which gets 405 when there is one.
  EXPECT_EQ(WebGame({}).handle(post).status, 404) << "a server without a web build";
}

}  // namespace
}  // namespace lumora::server
