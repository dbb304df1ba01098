#include <utility>  // before Asio, whose awaitable.hpp needs std::exchange

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <cstdio>

#include "http/http_types.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

using HttpTest = ServerTest;

TEST_F(HttpTest, OneConnectionServesManyRequests) {
  net::io_context ioc;
  beast::tcp_stream stream(ioc);
  stream.connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port()));
  const std::string token = login(player);
  beast::flat_buffer buffer;
  for (int i = 0; i < 20; ++i) {
    http::request<http::empty_body> req{http::verb::get,
                                        "/check-member.php?force&fbid=" + std::string(player), 11};
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::authorization, "Bearer " + token);
    http::write(stream, req);
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    ASSERT_EQ(res.result_int(), 200u);
    EXPECT_TRUE(res.keep_alive());
  }
}

TEST_F(HttpTest, ManyIdleConnectionsDoNotStarveANewOne) {
  net::io_context ioc;
  std::vector<std::unique_ptr<beast::tcp_stream>> idle;
  for (int i = 0; i < 300; ++i) {
    auto s = std::make_unique<beast::tcp_stream>(ioc);
    s->connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port()));
    idle.push_back(std::move(s));
  }
  EXPECT_EQ(call("check-member.php", player)["register"], "true");
}

TEST_F(HttpTest, GarbageIsABadRequest) {
  net::io_context ioc;
  net::ip::tcp::socket socket(ioc);
  socket.connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port()));
  net::write(socket, net::buffer(std::string("NOT HTTP AT ALL\r\n\r\n")));
  std::string reply;
  beast::error_code ec;
  char chunk[512];
  for (;;) {
    const std::size_t n = socket.read_some(net::buffer(chunk), ec);
    if (ec) break;
    reply.append(chunk, n);
  }
  EXPECT_EQ(reply.rfind("HTTP/1.1 400", 0), 0u) << reply;
}

TEST_F(HttpTest, UnknownPathsAndPicturesAreNotFound) {
  EXPECT_EQ(get("/nothing.php?force", login(player)).status, 404);
  EXPECT_EQ(get("/images/special/99.png", "").status, 404);
  EXPECT_EQ(get("/images/../../etc/passwd", "").status, 404);
}

TEST(HttpForms, DecodingTable) {
  EXPECT_EQ(urlDecode("a+b%20c%E0%B8%81"), std::optional<std::string>("a b c\xE0\xB8\x81"));
  EXPECT_EQ(urlDecode("%2"), std::nullopt);
  EXPECT_EQ(urlDecode("%g0"), std::nullopt);
  auto form = parseForm("force&fbid=1&x=&fbid=2");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->at("force"), "");
  EXPECT_EQ(form->at("fbid"), "1");
  EXPECT_EQ(form->at("x"), "");
}

// The executable itself: its command line, the content beside it, the demo world.
TEST(ServerProgram, StartsWithTheDemoWorldAndAnswers) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("lumora-exe-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    const std::string db = (dir / "demo.db").string();
    execl(LUMORA_SERVER_EXE, "lumora-server", "--demo", "--listen", "127.0.0.1:0", "--db",
          db.c_str(), "--threads", "2", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* f = fdopen(out[0], "r");
  char line[256] = {0};
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  const std::string text(line);
  const auto colon = text.rfind(':');
  ASSERT_NE(colon, std::string::npos) << text;
  const auto port = static_cast<unsigned short>(std::stoi(text.substr(colon + 1)));
  Reply login = httpGet(port, "/graph/dialog/oauth?client_id=1000000000001", "");
  ASSERT_EQ(login.status, 200);
  const std::string token = login.json()["access_token"];
  auto member = httpGet(port, "/check-member.php?force&fbid=100000000000001", token).json();
  EXPECT_EQ(member["zone"], "true");
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  fclose(f);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumora::server::testing
