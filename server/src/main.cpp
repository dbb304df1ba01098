#include <malloc.h>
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
#include <variant>

#include "admin/password_hash.hpp"
#include "game/settings.hpp"
#include "ops/command_line.hpp"
#include "server.hpp"
#include "storage/open_storage.hpp"
#include "storage/operators.hpp"
#include "storage/sqlite_backup.hpp"

namespace {

using lumora::server::Content;
using lumora::server::ContentError;
using lumora::server::ServerOptions;

// A whole decimal number within [low, high], or nothing.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
  // from_chars takes no leading space or plus sign and reports a number too large for int through
  // ec. It stops at the first character that is no digit, so "80x" is caught by end falling short
  // of the text's end.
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
    // Raised in a copy, so that a refused setrlimit leaves limit at the soft value still in force.
    // If even reading the limit failed, 1024 has been answered as a modest guess.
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
  // The two branches meet at 512 files, where both give 256. A limit of 1024 leaves 768
  // connections; one of 300 is halved to 150, since subtracting the whole reserve there would
  // leave next to nothing, and below 256 would wrap around.
  return files > 2 * reserve ? files - reserve : files / 2;
}

// The CPUs this process may run on (taskset narrows them).
int usableCpus() {
  // The mask has a fixed size, and the call fails on a machine whose kernel needs a larger one;
  // two threads are then assumed.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return 2;
}

// Looks beside the running program, found through Linux's /proc/self/exe, so the working directory
// does not matter. When there is no such file, the path compiled into the program is used.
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
  // The prompt and the echo switch are for a terminal only; a piped password is read as it comes.
  // The saved settings are put back after the read, or the user's shell would be left without
  // echo.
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
  // Input with Windows line ends leaves a carriage return that getline keeps, and it would
  // otherwise become part of the password.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

bool validOperatorName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // The ranges are spelled out so that the locale has no say: accented letters, spaces and slashes
  // are refused.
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
  // Name and password are both checked before the storage is opened, so refused input never
  // touches the database. An empty or closed standard input yields an empty password, which the
  // length check turns away.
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

// Serves until SIGTERM or SIGINT, opening the log file again on SIGHUP.
int serve(lumora::server::ServerCommand& command, const sigset_t& signals) {
  ServerOptions& options = command.options;
  const bool standIn = options.standIn;
  const auto log = options.log;
  const std::string host = options.http.address;
  Content content = Content::load(command.contentPath);
  lumora::server::Server server(std::move(options), std::move(content));
  server.start();
  if (standIn) {
    std::cerr << "lumora-server: the Facebook stand-in is on under /graph/: it signs anyone "
                 "in as any account. Never let it face the Internet.\n";
  }
  std::cout << "lumora-server listening on http://" << host << ":" << server.port() << "/"
            << std::endl;
  for (;;) {
    int received = 0;
    sigwait(&signals, &received);
    if (received == SIGHUP) {
      try {
        log->reopen();
      } catch (const std::exception& e) {
        std::cerr << "lumora-server: reopening the log failed: " << e.what() << "\n";
      }
      continue;
    }
    break;
  }
  std::cerr << "lumora-server: stopping: finishing the requests in flight\n";
  const bool finished = server.drain(std::chrono::seconds(command.stopSeconds));
  server.stop();
  std::cerr << "lumora-server: stopped"
            << (finished ? "" : "; requests still unanswered at the deadline were cut") << "\n";
  return 0;
}

}  // namespace

namespace {

// The heap keeps what it freed instead of handing the top of each thread's heap back to the
// system at once: every write's savepoint frees enough to set that off, and each hand-back
// flushes the TLB of every core the server runs on, which cost the one writer a tenth of its
// time. Up to 32 MB stays in the heap; blocks of 4 MB and more are mapped apart and returned.
void keepFreedMemory() {
  mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
}

}  // namespace

int main(int argc, char** argv) {
  keepFreedMemory();
  auto parsed = lumora::server::parseCommandLine(argc, argv, defaultContentPath());
  if (const int* code = std::get_if<int>(&parsed)) return *code;
  auto& command = std::get<lumora::server::ServerCommand>(parsed);
  ServerOptions& options = command.options;
  if (options.webDir.empty()) options.webDir = defaultWebDir();
  if (command.printConfig) {
    std::cout << command.effectiveConfig;
    return 0;
  }
  try {
    if (command.addOperator) return addOperator(*command.addOperator, options);
    if (command.backupTo) return lumora::server::backupCommand(options.dbPath, *command.backupTo);
    if (command.restoreFrom) {
      return lumora::server::restoreCommand(*command.restoreFrom, options.dbPath);
    }
  } catch (const std::exception& e) {
    std::cerr << "lumora-server: " << e.what() << "\n";
    return 1;
  }
  if (options.standIn && !options.graphUrl.empty()) {
    std::cerr << "lumora-server: --stand-in and --graph exclude each other: tokens are checked "
                 "with one Facebook service\n";
    return 2;
  }
  options.standIn = options.standIn || (options.demo && options.graphUrl.empty());
  if (!options.standIn && options.graphUrl.empty()) {
    std::cerr << "lumora-server: no Facebook service to check sign-ins with. Give --graph URL "
                 "for an outside one, or --stand-in (or --demo) for the built-in stand-in, "
                 "which signs anyone in as any account and is for development only.\n";
    return 2;
  }

  const std::string& listen = command.listen;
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
  options.http.threads = command.threads > 0 ? command.threads : usableCpus();
  options.http.maxConnections =
      std::min(options.http.maxConnections, connectionsWithin(raiseFileLimit()));

  // Past a file size limit a write then fails as on a full disk, which the server answers,
  // instead of the signal ending it.
  std::signal(SIGXFSZ, SIG_IGN);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // the pool threads inherit the mask

  try {
    options.log = std::make_shared<lumora::server::LogSink>(command.log);
    options.log->captureStandardError();
    return serve(command, signals);
  } catch (const ContentError& e) {
    std::cerr << "lumora-server: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "lumora-server: " << e.what() << "\n";
    return 1;
  }
}
