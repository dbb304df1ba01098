/*
 * Files each waiting connection as a (since, id) pair in two ordered sets, one for the whole table
 * and one for its address, so the longest waiter is the first element of either. open, idle, busy
 * and close keep both sets and the counts in step with the entries. Nothing here locks, so callers
 * on several threads must take turns.
 */
#include "http/connection_table.hpp"

namespace lumora::server {

ConnectionTable::Admission ConnectionTable::open(const std::string& address, Time now) {
  Admission out;
  // Closing one connection always makes room: at most the address's share or the total is full.
  auto found = addresses_.find(address);
  const Waiting* candidates = nullptr;
  if (found != addresses_.end() && found->second.count >= maxPerAddress_) {
    candidates = &found->second.waiting;
  } else if (entries_.size() >= maxTotal_) {
    candidates = &waiting_;
  }
  if (candidates) {
    if (candidates->empty()) return out;
    out.closed = candidates->begin()->second;
    close(*out.closed);
  }
  out.admitted = true;
  out.id = next_++;
  entries_.emplace(out.id, Entry{address, false, now});
  // With a cap of one, the close above has just dropped this address's record, and [] makes it
  // afresh.
  ++addresses_[address].count;
  idle(out.id, now);
  return out;
}

void ConnectionTable::idle(Id id, Time since) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  // The old pair has to go while the entry still holds the old time; with since overwritten first,
  // a stale pair would stay behind for open to pick.
  stopWaiting(id, it->second);
  Entry& e = it->second;
  e.idle = true;
  e.since = since;
  waiting_.emplace(since, id);
  addresses_[e.address].waiting.emplace(since, id);
}

void ConnectionTable::busy(Id id) {
  auto it = entries_.find(id);
  if (it != entries_.end()) stopWaiting(id, it->second);
}

void ConnectionTable::close(Id id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  stopWaiting(id, it->second);
  auto a = addresses_.find(it->second.address);
  if (--a->second.count == 0) addresses_.erase(a);
  entries_.erase(it);
}

std::size_t ConnectionTable::countOf(const std::string& address) const {
  auto it = addresses_.find(address);
  return it == addresses_.end() ? 0 : it->second.count;
}

void ConnectionTable::stopWaiting(Id id, Entry& entry) {
  if (!entry.idle) return;
  entry.idle = false;
  waiting_.erase({entry.since, id});
  addresses_[entry.address].waiting.erase({entry.since, id});
}

}  // namespace lumora::server
