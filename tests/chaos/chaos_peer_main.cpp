// lumora-chaos-peer: the chaos peer on its own, for any driver to point the app at.
//
//   lumora-chaos-peer --server PATH/lumora-server [--db FILE] [--seed N] [--rate P]
//   lumora-chaos-peer --upstream http://127.0.0.1:PORT/ [--seed N] [--rate P]
//
// With --server it starts that lumora-server with its demo world (a database of its own, in
// --db or beside the working folder); with --upstream it uses one already running. Its first
// line on standard output is "listening on http://127.0.0.1:PORT/": the app's --host, and with
// "graph/" its --graph. It serves until its standard input closes; a line "release" sends the
// late replies held so far, "calm" and "chaos" turn the faults off and on. On the way out it
// writes how many requests each fault answered to standard error; SIGTERM ends it the same way.
#include <signal.h>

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

int usage() {
  std::cerr << "usage: lumora-chaos-peer (--server PROGRAM [--db FILE] | --upstream URL)"
               " [--seed N] [--rate P]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string server, upstream, db = "lumora-chaos.db";
  unsigned seed = 1;
  double rate = 0.5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    try {
      if (flag == "--server") {
        server = value;
      } else if (flag == "--upstream") {
        upstream = value;
      } else if (flag == "--db") {
        db = value;
      } else if (flag == "--seed") {
        seed = static_cast<unsigned>(std::stoul(value));
      } else if (flag == "--rate") {
        rate = std::stod(value);
      } else {
        return usage();
      }
    } catch (const std::exception&) {
      return usage();
    }
  }
  if (argc % 2 == 0 || server.empty() == upstream.empty() || rate < 0 || rate > 1) return usage();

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
