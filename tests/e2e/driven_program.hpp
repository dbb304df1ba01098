#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A program started with pipes on its standard input and output, as a QA script drives it.
class DrivenProgram {
 public:
  // errorLog: a file that takes its standard error; without it, it shares ours.
  explicit DrivenProgram(const std::vector<std::string>& argv,
                         const std::filesystem::path& errorLog = {});
  ~DrivenProgram();
  DrivenProgram(const DrivenProgram&) = delete;
  DrivenProgram& operator=(const DrivenProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Sends one line; the newline is added.
  void sendLine(const std::string& line);
  // The next line of standard output, or nothing when none comes within the time.
  std::optional<std::string> readLine(int timeoutMs = 20000);
  // Sends a command and reads its reply; a reply that is not JSON comes back as a string.
  nlohmann::json command(const nlohmann::json& cmd);
  // Closes its input and waits for it to end; its exit status (128 + the signal when one ended
  // it), or -1 when it did not exit.
  int finish(int timeoutMs = 20000);

 private:
  int pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffered_;
};

}  // namespace e2e
