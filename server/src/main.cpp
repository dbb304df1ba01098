#include <sched.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "admin/password_hash.hpp"
#include "facebook/graph_facebook.hpp"
#include "game/settings.hpp"
#include "server.hpp"
#include "storage/open_storage.hpp"
#include "storage/operators.hpp"

namespace {

using lumora::server::Content;
using lumora::server::ContentError;
using lumora::server::ServerOptions;

void usage(std::ostream& out) {
  out << "usage: lumora-server [--listen 127.0.0.1:8080] [--db lumora.db] [--content FILE]\n"
         "                     [--demo] [--stand-in] [--graph URL] [--time-scale N]\n"
         "                     [--threads N] [--max-connections N] [--max-per-address N]\n"
         "                     [--synchronous normal|full] [--behind-tls] [--web DIR]\n"
         "                     [--set NAME=VALUE]...\n"
         "       lumora-server --add-operator NAME [--db lumora.db] < password\n";
}

void help() {
  usage(std::cout);
  std::cout
      << "\n"
         "  --listen HOST:PORT  where to listen; port 0 picks a free one, which the first\n"
         "                      line on standard output names (default 127.0.0.1:8080)\n"
         "  --db FILE|URI       the SQLite database file, or a PostgreSQL database as\n"
         "                      postgresql://...; created or migrated at start\n"
         "                      (default lumora.db)\n"
         "  --content FILE      the content file: provinces, routes, quizzes, tools, prizes\n"
         "                      (default content/lumora.json beside the program)\n"
         "  --demo              fill an empty database with the demo world; turns the\n"
         "                      stand-in on unless --graph is given\n"
         "  --stand-in          the built-in Facebook stand-in under /graph/, which signs\n"
         "                      anyone in as any account: for development and demos only\n"
         "  --graph URL         an outside Facebook service (http://) to check tokens with;\n"
         "                      without it the server needs --stand-in or --demo\n"
         "  --time-scale N      game time runs N times real time (default 1, 60 with --demo)\n"
         "  --threads N         HTTP threads (default one per CPU the process may use)\n"
         "  --max-connections N connections held at once (default 10000, and fewer than\n"
         "                      the open-file limit allows); past it the longest idle goes\n"
         "  --max-per-address N connections held at once from one address (default 1024)\n"
         "  --synchronous MODE  normal (default): a commit survives a crash, and a power\n"
         "                      loss may take the last ones; full: every commit is synced\n"
         "  --behind-tls        clients reach the server through TLS: the operator\n"
         "                      console's session cookie is sent over TLS only\n"
         "  --web DIR           the web build of the game, served at /play/ (default web/\n"
         "                      beside the program, when scripts/web has made it)\n"
         "  --add-operator NAME add an account for the operator console at /admin, its\n"
         "                      password read from standard input, and exit\n"
         "  --set NAME=VALUE    change one of the game's rules; the names are:\n";
  std::string line = "                     ";
  for (const std::string& name : lumora::server::Settings::names()) {
    if (line.size() + name.size() + 1 > 79) {
      std::cout << line << "\n";
      line = "                     ";
    }
    line += " " + name;
  }
  std::cout << line << "\n"
            << "  --help              print this and exit\n";
}

// A whole decimal number within [low, high], or nothing.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Every connection is a file; the soft limit (often 1,024) goes up to the hard one. Answers the
// limit now in force.
std::size_t raiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return static_cast<std::size_t>(limit.rlim_cur);
}

// Connections may use the files the process has, less a reserve for the database, the Facebook
// service and the server itself.
std::size_t connectionsWithin(std::size_t files) {
  constexpr std::size_t reserve = 256;
  return files > 2 * reserve ? files - reserve : files / 2;
}

// The CPUs this process may run on (taskset narrows them).
int usableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return 2;
}

std::string defaultContentPath() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path() / "content" / "lumora.json";
    if (std::filesystem::exists(beside)) return beside.string();
  }
  return LUMORA_SOURCE_CONTENT;
}

std::filesystem::path defaultWebDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto beside = exe.parent_path() / "web";
  return std::filesystem::exists(beside / "index.html") ? beside : std::filesystem::path{};
}

// A line of standard input, not echoed when it is a terminal.
std::string readPassword(const std::string& name) {
  const bool terminal = isatty(STDIN_FILENO) != 0;
  termios saved{};
  if (terminal) {
    std::cerr << "Password for " << name << ": " << std::flush;
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string password;
  std::getline(std::cin, password);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << "\n";
  }
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

bool validOperatorName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

int addOperator(const std::string& name, const ServerOptions& options) {
  if (!validOperatorName(name)) {
    std::cerr << "lumora-server: an operator's name is 1 to 64 letters, digits, '.', '_' or '-'\n";
    return 2;
  }
  const std::string password = readPassword(name);
  if (password.size() < 10) {
    std::cerr << "lumora-server: the password needs at least 10 characters\n";
    return 2;
  }
  const auto storage = lumora::server::openStorage(options.dbPath, options.synchronous);
  auto tx = storage->begin(lumora::server::TxMode::Write);
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  if (!lumora::server::Operators(*tx).add(name, lumora::server::hashPassword(password), now)) {
    std::cerr << "lumora-server: there is an operator " << name << " already\n";
    return 1;
  }
  tx->commit();
  std::cerr << "lumora-server: operator " << name << " added\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ServerOptions options;
  std::string contentPath = defaultContentPath();
  options.webDir = defaultWebDir();
  std::string listen = "127.0.0.1:8080";
  bool timeScaleGiven = false;
  int threads = 0;
  bool standInAsked = false;
  std::optional<std::string> newOperator;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "lumora-server: " << arg << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--listen") {
      listen = value();
    } else if (arg == "--db") {
      options.dbPath = value();
    } else if (arg == "--content") {
      contentPath = value();
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--stand-in") {
      standInAsked = true;
    } else if (arg == "--web") {
      options.webDir = value();
    } else if (arg == "--behind-tls") {
      options.admin.behindTls = true;
    } else if (arg == "--add-operator") {
      newOperator = value();
    } else if (arg == "--synchronous") {
      const std::string mode = value();
      if (mode != "normal" && mode != "full") {
        std::cerr << "lumora-server: --synchronous is normal or full\n";
        return 2;
      }
      options.synchronous =
          mode == "full" ? lumora::server::Synchronous::Full : lumora::server::Synchronous::Normal;
    } else if (arg == "--time-scale") {
      if (auto error = options.settings.set("time_scale", value())) {
        std::cerr << "lumora-server: " << *error << "\n";
        return 2;
      }
      timeScaleGiven = true;
    } else if (arg == "--graph") {
      options.graphUrl = value();
      if (!lumora::server::GraphFacebook::supports(options.graphUrl)) {
        std::cerr << "lumora-server: --graph needs an http:// address (for the Graph API, a TLS "
                     "proxy on this machine)\n";
        return 2;
      }
    } else if (arg == "--threads") {
      const auto n = wholeNumber(value(), 1, 1024);
      if (!n) {
        std::cerr << "lumora-server: --threads needs a number from 1 to 1024\n";
        return 2;
      }
      threads = *n;
    } else if (arg == "--max-connections" || arg == "--max-per-address") {
      const auto n = wholeNumber(value(), 1, 1'000'000);
      if (!n) {
        std::cerr << "lumora-server: " << arg << " needs a number from 1 to 1000000\n";
        return 2;
      }
      (arg == "--max-connections" ? options.http.maxConnections
                                  : options.http.maxConnectionsPerAddress) =
          static_cast<std::size_t>(*n);
    } else if (arg == "--set") {
      const std::string pair = value();
      const auto eq = pair.find('=');
      auto error = eq == std::string::npos
                       ? std::optional<std::string>("--set needs NAME=VALUE")
                       : options.settings.set(pair.substr(0, eq), pair.substr(eq + 1));
      if (error) {
        std::cerr << "lumora-server: " << *error << "\n";
        return 2;
      }
    } else if (arg == "--help" || arg == "-h") {
      help();
      return 0;
    } else {
      std::cerr << "lumora-server: unknown argument " << arg << "\n";
      usage(std::cerr);
      return 2;
    }
  }
  if (newOperator) {
    try {
      return addOperator(*newOperator, options);
    } catch (const std::exception& e) {
      std::cerr << "lumora-server: " << e.what() << "\n";
      return 1;
    }
  }
  // The demo world runs its clock faster, so that a player sees progress within minutes.
  if (options.demo && !timeScaleGiven) options.settings.time_scale = 60;
  if (standInAsked && !options.graphUrl.empty()) {
    std::cerr << "lumora-server: --stand-in and --graph exclude each other: tokens are checked "
                 "with one Facebook service\n";
    return 2;
  }
  options.standIn = standInAsked || (options.demo && options.graphUrl.empty());
  if (!options.standIn && options.graphUrl.empty()) {
    std::cerr << "lumora-server: no Facebook service to check sign-ins with. Give --graph URL "
                 "for an outside one, or --stand-in (or --demo) for the built-in stand-in, "
                 "which signs anyone in as any account and is for development only.\n";
    return 2;
  }

  const auto colon = listen.rfind(':');
  const auto port = colon == std::string::npos
                        ? std::nullopt
                        : wholeNumber(std::string_view(listen).substr(colon + 1), 0, 65535);
  if (!port || colon == 0) {
    std::cerr << "lumora-server: --listen needs HOST:PORT, the port from 0 to 65535\n";
    return 2;
  }
  options.http.address = listen.substr(0, colon);
  options.http.port = static_cast<unsigned short>(*port);
  options.http.threads = threads > 0 ? threads : usableCpus();
  options.http.maxConnections =
      std::min(options.http.maxConnections, connectionsWithin(raiseFileLimit()));

  // Past a file size limit a write then fails as on a full disk, which the server answers,
  // instead of the signal ending it.
  std::signal(SIGXFSZ, SIG_IGN);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // the pool threads inherit the mask

  try {
    const bool standIn = options.standIn;
    Content content = Content::load(contentPath);
    lumora::server::Server server(std::move(options), std::move(content));
    server.start();
    if (standIn) {
      std::cerr << "lumora-server: the Facebook stand-in is on under /graph/: it signs anyone "
                   "in as any account. Never let it face the Internet.\n";
    }
    std::cout << "lumora-server listening on http://" << listen.substr(0, colon) << ":"
              << server.port() << "/" << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
  } catch (const ContentError& e) {
    std::cerr << "lumora-server: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "lumora-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
