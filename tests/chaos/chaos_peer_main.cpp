// lumora-chaos-peer: the chaos peer on its own, for any driver to point the app at
// (lumora-chaos-peer --help lists its options).
//
// With --server it starts that lumora-server with its demo world (a database of its own, in
// --db or beside the working folder); with --upstream it uses one already running. Its first
// line on standard output is "listening on http://127.0.0.1:PORT/": the app's --host, and with
// "graph/" its --graph. It serves until its standard input closes; a line "release" sends the
// late replies held so far, "calm" and "chaos" turn the faults off and on. On the way out it
// writes how many requests each fault answered to standard error; SIGTERM ends it the same way.
#include <signal.h>

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "chaos_peer.hpp"
#include "demo_server.hpp"

namespace {

void onStop(int) {}

// SIGTERM and SIGINT interrupt the read of standard input, so the server it started is stopped
// on the way out as well.
void stopOnSignals() {
  struct sigaction action {};
  action.sa_handler = onStop;  // without SA_RESTART: the blocked read ends
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  std::string server, upstream, db = "lumora-chaos.db";
  unsigned seed = 1;
  double rate = 0.5;
  CLI::App cli("The chaos peer: the game server's replies with faults mixed in.",
               "lumora-chaos-peer");
  auto* serverOption =
      cli.add_option("--server", server, "start this lumora-server with its demo world")
          ->type_name("PROGRAM");
  cli.add_option("--db", db, "the database of the server it starts")
      ->type_name("FILE")
      ->capture_default_str()
      ->needs(serverOption);
  cli.add_option("--upstream", upstream, "use a game server already running at this address")
      ->type_name("URL")
      ->excludes(serverOption);
  cli.add_option("--seed", seed, "the seed of the faults' random draws")->capture_default_str();
  cli.add_option("--rate", rate, "the share of replies given a fault")
      ->check(CLI::Range(0.0, 1.0))
      ->capture_default_str();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help is a success; any fault of the line ends with status 2, as the game's does.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  if (server.empty() == upstream.empty()) {
    std::cerr << "lumora-chaos-peer: give either --server or --upstream.\n"
              << "Try lumora-chaos-peer --help.\n";
    return 2;
  }

  std::unique_ptr<e2e::DemoServer> demo;
  if (!server.empty()) {
    demo = std::make_unique<e2e::DemoServer>(server, db);
    upstream = demo->base();
    if (upstream.empty()) {
      std::cerr << "lumora-chaos-peer: " << server << " did not come up\n";
      return 1;
    }
  }
  chaos::ChaosPeer peer(upstream, seed, rate);
  stopOnSignals();
  std::cout << "listening on " << peer.base() << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "release") peer.releaseLate();
    if (line == "calm") peer.calm(true);
    if (line == "chaos") peer.calm(false);
  }
  const chaos::FaultCounts counts = peer.counts();
  for (std::size_t k = 0; k < chaos::kFaultKinds; ++k)
    std::cerr << chaos::faultName(static_cast<chaos::Fault>(k)) << " " << counts[k] << "\n";
  return 0;
}
