#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo_server.hpp"
#include "driven_program.hpp"
#include "support/scratch_folder.hpp"

namespace e2e {

// One end-to-end test: a folder of its own, and the programs it starts, driven over the
// automation driver as a QA script would drive them.
class EndToEnd : public ::testing::Test {
 protected:
  const std::filesystem::path& dir() const { return scratch_.path(); }

  // lumora-server with its demo world and a database in this test's folder; its base address,
  // or "" when it did not come up. A server started again stops the one before and keeps its
  // database.
  std::string startDemoServer(const std::string& program,
                              const std::vector<std::string>& extra = {});
  // A program started headless with --automation, the data folder in this test's folder.
  DrivenProgram& start(const std::string& program, std::vector<std::string> extra = {});
  // lumora against the game server and the Facebook stand-in at base.
  DrivenProgram& startApp(const std::string& program, const std::string& base,
                          std::vector<std::string> extra = {});
  // lumora signed in as user and on the run screen, past a daily prize if one greets them; extra:
  // further options for its command line.
  void startRunning(const std::string& program, const std::string& base, const std::string& user,
                    std::vector<std::string> extra = {});
  DrivenProgram& app() { return *app_; }

  // Sends a command and expects it done; its reply, or {} when none came.
  nlohmann::json command(const nlohmann::json& cmd);
  // The id of what took a tap on id, or null when nothing did.
  nlohmann::json tap(const std::string& id);
  // Runs the app until nothing is in flight.
  void settle();
  std::string screen();
  nlohmann::json me();

  // Every node of the display tree in draw order, and those of them on show.
  std::vector<nlohmann::json> drawn();
  std::vector<nlohmann::json> shownNodes();
  bool shown(const std::string& id);
  bool hasText(const std::string& text);
  std::vector<nlohmann::json> withImage(const std::string& file);
  // The message of the one alert open, which is then closed with "OK".
  std::string onlyAlert();
  // Asks the app to quit; its exit status.
  int quit();

 private:
  lumora::testing::ScratchFolder scratch_{"lumora-e2e"};
  std::unique_ptr<DemoServer> server_;
  std::unique_ptr<DrivenProgram> app_;
};

}  // namespace e2e
