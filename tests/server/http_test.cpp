/*
 * Checks the server at the level of HTTP: connections kept or left idle, requests that are
 * malformed or too large, paths, pictures and form decoding. Most tests talk over loopback to the
 * fixture's server, and the decoding table calls the parsing functions directly. The last test
 * starts the real executable as a child process, learns its port from its output and ends it with
 * a signal.
 */
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "http/http_types.hpp"
#include "pictures/tool_drawings.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using HttpTest = ServerTest;

TEST_F(HttpTest, OneConnectionServesManyRequests) {
  LoopbackClient client(port());
  const std::string token = login(player);
  for (int i = 0; i < 20; ++i) {
    const auto res = client.request(
        {.target = "/check-member.php?force&fbid=" + std::string(player), .token = token});
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_TRUE(res->keepAlive);
  }
}

TEST_F(HttpTest, ManyIdleConnectionsDoNotStarveANewOne) {
  // The vector keeps all 300 connections open, with nothing sent on them, while the call below is
  // made.
  std::vector<std::unique_ptr<LoopbackClient>> idle;
  for (int i = 0; i < 300; ++i)
    idle.push_back(std::make_unique<LoopbackClient>(port()));
  EXPECT_EQ(call("check-member.php", player)["register"], "true");
}

TEST_F(HttpTest, GarbageIsABadRequest) {
  LoopbackClient client(port());
  client.send("NOT HTTP AT ALL\r\n\r\n");
  const std::string reply = client.readToClose();
  EXPECT_EQ(reply.rfind("HTTP/1.1 400", 0), 0u) << reply;
}

TEST_F(HttpTest, ARequestOverItsLimitsIsTooLargeNotMalformed) {
  const std::string form = "fbid=" + std::string(player) + "&fbname=" + std::string(70'000, 'x');
  // One request is too large in its body, the other in its headers. Both are otherwise well
  // formed, with a true Content-Length, so size is the only reason to refuse them.
  const std::string requests[] = {
      {"POST /register.php?force=0 HTTP/1.1\r\nHost: x\r\nContent-Type: "
       "application/x-www-form-urlencoded\r\nContent-Length: " +
       std::to_string(form.size()) + "\r\n\r\n" + form},
      {"GET /check-member.php?force HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(20'000, 'x') +
       "\r\n\r\n"},
  };
  for (const auto& request : requests) {
    LoopbackClient client(port());
    client.send(request);
    const std::string reply = client.readToClose();
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 200);
    EXPECT_NE(reply.find("request too large"), std::string::npos);
  }
}

TEST_F(HttpTest, UnknownPathsAndPicturesAreNotFound) {
  EXPECT_EQ(get("/nothing.php?force", login(player)).status, 404);
  EXPECT_EQ(get("/images/special/99.png", "").status, 404);
  EXPECT_EQ(get("/images/../../etc/passwd", "").status, 404);
}

// A tool's picture is the shop's and the bag's own drawing, byte for byte, whichever reply
// names it: the file the asset generator left beside the programs.
TEST_F(HttpTest, ToolPicturesAreTheDrawingsTheShopShows) {
  const std::filesystem::path drawings = ToolDrawings::besideExecutable();
  // With no tools the loop would compare nothing and the test would still pass.
  ASSERT_FALSE(sharedContent().tools().empty());
  for (const Tool& tool : sharedContent().tools()) {
    SCOPED_TRACE(tool.pic);
    std::ifstream in(drawings / ToolDrawings::fileName(tool), std::ios::binary);
    ASSERT_TRUE(in) << "no drawing " << ToolDrawings::fileName(tool);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Reply served = get("/" + tool.pic, "");
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.contentType, "image/png");
    // Compared as a plain truth value, so that a failure does not print the pictures' bytes.
    EXPECT_TRUE(served.body == file) << "the server's picture is not the shop's";
  }
}

TEST(HttpForms, DecodingTable) {
  // A plus becomes a space, and the last three escapes are the bytes of one Thai letter in UTF-8.
  // An escape that is cut short or not hexadecimal yields no value at all, not a partly decoded
  // one.
  EXPECT_EQ(urlDecode("a+b%20c%E0%B8%81"), std::optional<std::string>("a b c\xE0\xB8\x81"));
  EXPECT_EQ(urlDecode("%2"), std::nullopt);
  EXPECT_EQ(urlDecode("%g0"), std::nullopt);
  // A name without "=" is present with an empty value, and of a repeated name the first counts:
  // fbid stays 1.
  auto form = parseForm("force&fbid=1&x=&fbid=2");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->at("force"), "");
  EXPECT_EQ(form->at("fbid"), "1");
  EXPECT_EQ(form->at("x"), "");
}

// The executable itself: its command line, the content beside it, the demo world.
TEST(ServerProgram, StartsWithTheDemoWorldAndAnswers) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("lumora-exe-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    // The child's standard output goes into the pipe, where the parent reads the address.
    dup2(out[1], 1);
    close(out[0]);
    const std::string db = (dir / "demo.db").string();
    execl(LUMORA_SERVER_EXE, "lumora-server", "--demo", "--listen", "127.0.0.1:0", "--db",
          db.c_str(), "--threads", "2", static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit ends the child without running the exit handlers it
    // copied from the test program.
    _exit(127);
  }
  // While the parent held this end open, fgets would wait forever on a child that died without
  // printing.
  close(out[1]);
  FILE* f = fdopen(out[0], "r");
  char line[256] = {0};
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  const std::string text(line);
  const auto colon = text.rfind(':');
  ASSERT_NE(colon, std::string::npos) << text;
  // Port 0 asked the system for a free port, so the real one is read from after the last colon;
  // stoi stops at the line's end.
  const auto port = static_cast<unsigned short>(std::stoi(text.substr(colon + 1)));
  Reply login = httpGet(port, "/graph/dialog/oauth?client_id=1000000000001", "");
  ASSERT_EQ(login.status, 200);
  const std::string token = login.json()["access_token"];
  auto member = httpGet(port, "/check-member.php?force&fbid=100000000000001", token).json();
  EXPECT_EQ(member["zone"], "true");
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by the signal would fail here: it has to catch SIGTERM and exit with 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Closed only after the child has ended, so that nothing it prints while stopping meets a broken
  // pipe.
  fclose(f);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumora::server::testing
