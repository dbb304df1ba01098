#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "faults.hpp"
#include "support/scripted_peer.hpp"

namespace lumora::server::testing {
class LoopbackClient;
}

namespace chaos {

// The game server and the Facebook stand-in in one, gone bad: a loopback peer that passes every
// request on to a real lumora-server (its game endpoints, its pictures and its stand-in under
// /graph/) and answers with the real reply or, at the fault rate, with one of the faults, chosen
// by a seeded generator.
class ChaosPeer {
 public:
  // upstream: "http://127.0.0.1:PORT/"; faultRate: the share of requests answered with a fault.
  ChaosPeer(std::string upstream, unsigned seed, double faultRate = 0.5);
  ~ChaosPeer();

  // "http://127.0.0.1:PORT/": the app's --host, and with "graph/" its --graph.
  std::string base() const { return peer_.base(); }
  // While calm, every request gets its real reply (late replies still wait for release).
  void calm(bool on) { calm_ = on; }
  // Late replies go out now.
  void releaseLate() { peer_.releaseLate(); }
  int lateHeld() const { return peer_.lateHeld(); }
  FaultCounts counts() const;
  // The last requests with what they were answered, oldest first, to tell what led to a failure.
  std::string recent() const;

 private:
  lumora::testing::ScriptedPeer::Response answer(
      const lumora::testing::ScriptedPeer::Request& request);
  lumora::testing::ScriptedPeer::Response forward(
      const lumora::testing::ScriptedPeer::Request& request);
  Fault choose();

  const std::string upstream_;
  const unsigned short upstreamPort_;
  const double faultRate_;
  const std::string oversized_;
  std::atomic<bool> calm_{false};
  // Connections to the server kept open between requests: a connection a request leaves behind
  // would otherwise linger for a minute, and the loopback ports it holds are shared.
  std::mutex idleMutex_;
  std::vector<std::unique_ptr<lumora::server::testing::LoopbackClient>> idle_;
  mutable std::mutex mutex_;
  std::mt19937 rng_;
  FaultCounts counts_{};
  std::deque<std::string> recent_;
  // Last, so that it stops, and its threads stop calling answer(), before the rest goes.
  lumora::testing::ScriptedPeer peer_;
};

}  // namespace chaos
