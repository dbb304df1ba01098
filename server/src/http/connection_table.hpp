#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace lumora::server {

// Who holds the server's connections: how many in all and from each address, and which of them
// wait for a request and since when. When a new connection would pass a cap, the one that has
// waited longest gives way; a connection answering a request never does.
class ConnectionTable {
 public:
  using Id = std::uint64_t;
  using Time = std::chrono::steady_clock::time_point;

  struct Admission {
    bool admitted = false;
    Id id = 0;
    std::optional<Id> closed;  // to be closed by the caller; already out of the table
  };

  ConnectionTable(std::size_t maxTotal, std::size_t maxPerAddress)
      : maxTotal_(maxTotal), maxPerAddress_(maxPerAddress) {}

  // A new connection, waiting for its first request from now on. When a cap is reached, the
  // longest-waiting connection of the same address (for the address's cap) or of all (for the
  // total) is closed to make room; when none is waiting, the new one is refused.
  Admission open(const std::string& address, Time now);
  // The connection waits for its next request.
  void idle(Id id, Time since);
  // The connection is answering a request.
  void busy(Id id);
  // The connection has gone; nothing happens for one that is no longer in the table.
  void close(Id id);

  std::size_t size() const { return entries_.size(); }
  std::size_t countOf(const std::string& address) const;

 private:
  using Waiting = std::set<std::pair<Time, Id>>;
  struct Entry {
    std::string address;
    bool idle = false;
    Time since;
  };
  struct Address {
    std::size_t count = 0;
    Waiting waiting;
  };

  void stopWaiting(Id id, Entry& entry);

  std::size_t maxTotal_;
  std::size_t maxPerAddress_;
  Id next_ = 1;
  std::unordered_map<Id, Entry> entries_;
  std::unordered_map<std::string, Address> addresses_;
  Waiting waiting_;
};

}  // namespace lumora::server
