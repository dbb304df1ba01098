#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/scripted_peer.hpp"

namespace lumora::server::testing {

// An outside Facebook service for a server under test, on a free loopback port: it answers "me"
// for the tokens it knows, an empty friend list, and refuses every other token. Tokens that begin
// with "SLOW" are held unanswered until release(): a service that takes its time; so are the
// friend lists of tokens that begin with "LATEFRIENDS".
class FacebookPeer {
 public:
  explicit FacebookPeer(std::vector<std::pair<std::string, std::string>> tokenUsers);
  ~FacebookPeer();
  FacebookPeer(const FacebookPeer&) = delete;
  FacebookPeer& operator=(const FacebookPeer&) = delete;

  // "http://127.0.0.1:PORT/graph/"
  std::string base() const { return peer_.base() + "graph/"; }
  // Requests seen so far, and how many of them are being held.
  int requests() const { return static_cast<int>(peer_.requests().size()); }
  int held() const { return held_; }
  // Waits (up to 10 s) until that many are held.
  bool waitForHeld(int count);
  // Lets every held request (and any later one) be answered.
  void release();

 private:
  lumora::testing::ScriptedPeer::Response answer(const std::string& target);

  std::vector<std::pair<std::string, std::string>> tokenUsers_;
  std::atomic<int> held_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  // Last, so that it goes first: its connections end while the rest is still there.
  lumora::testing::ScriptedPeer peer_;
};

}  // namespace lumora::server::testing
