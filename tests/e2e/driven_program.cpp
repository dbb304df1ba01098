/*
 * Runs a child program over two pipes and talks to it in lines. The constructor forks and keeps
 * the parent's pipe ends, command() pairs one written line with the next line read, and finish()
 * closes the input and collects the exit status. Output read beyond a line waits in buffered_ for
 * the next call. A positive pid_ means a child not yet reaped; it returns to -1 once finish() has
 * its status.
 */
#include "driven_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace e2e {

DrivenProgram::DrivenProgram(const std::vector<std::string>& argv,
                             const std::filesystem::path& errorLog) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  std::vector<char*> args;
  for (const auto& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    if (!errorLog.empty()) {
      const int err = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) dup2(err, STDERR_FILENO);
    }
    // The child keeps only the duplicates: with its own copy of toChild's write end open, it would
    // never see the end of its input.
    close(toChild[0]);
    close(toChild[1]);
    close(fromChild[0]);
    close(fromChild[1]);
    execv(args[0], args.data());
    _exit(127);
  }
  // Likewise, while the parent held fromChild's write end, readLine() could not see the end of
  // output after the child exits.
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  // A program that died must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

DrivenProgram::~DrivenProgram() {
  // finish() clears pid_ on success, so the check below holds only for a child that outlasted the
  // two seconds.
  if (pid_ > 0) finish(2000);
  // Still running: it is our own child, ended by its own id.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

void DrivenProgram::sendLine(const std::string& line) {
  const std::string data = line + "\n";
  std::size_t done = 0;
  while (in_ >= 0 && done < data.size()) {
    // A pipe may take part of the data, so the rest is sent on the next round.
    const ssize_t n = write(in_, data.data() + done, data.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::optional<std::string> DrivenProgram::readLine(int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    // One read can bring several lines: from "a\nb\n" this call returns "a" and the next returns
    // "b" without reading.
    if (const auto nl = buffered_.find('\n'); nl != std::string::npos) {
      std::string line = buffered_.substr(0, nl);
      buffered_.erase(0, nl + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          until - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0 || out_ < 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    // After a timeout the loop goes round once more, and the check of the time left ends it.
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<std::size_t>(n));
  }
}

nlohmann::json DrivenProgram::command(const nlohmann::json& cmd) {
  sendLine(cmd.dump());
  const auto line = readLine();
  // Failures come back as JSON strings, so callers test is_object() before looking up keys.
  if (!line) return "no reply";
  const auto reply = nlohmann::json::parse(*line, nullptr, false);
  return reply.is_discarded() ? nlohmann::json(*line) : reply;
}

int DrivenProgram::finish(int timeoutMs) {
  if (in_ >= 0) {
    close(in_);
    in_ = -1;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (pid_ > 0) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      // A child ended by SIGKILL, signal 9, gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() > until) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Reached when no child is left to wait for, so a second call after a successful one returns -1.
  return -1;
}

}  // namespace e2e
