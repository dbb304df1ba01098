#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "endpoints/storage_trouble.hpp"
#include "game/clock.hpp"
#include "http/http_server.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// The one writer's requests, committed together: each request that was queued when the writer
// came to it runs in a savepoint of one write transaction, and all of them are answered once
// that transaction's commit holds them, never before. A request that fails rolls back its own
// savepoint only. When the commit fails, or the database gives the transaction up half-way,
// every request it held is answered as failed, as it would have been alone, and none is kept.
// Used on the writer's thread alone.
class GroupCommit {
 public:
  // The most requests one commit holds.
  static constexpr std::size_t most = 64;

  GroupCommit(Storage& storage, StorageTrouble& trouble, const Clock& clock)
      : storage_(storage), trouble_(trouble), clock_(clock) {}

  // Runs the jobs one after another, in as few commits as it can. A backend without batches
  // runs each alone.
  void run(std::vector<std::function<void()>>& jobs);
  // The batch a job of run() writes in, or nullptr.
  WriteBatch* batch() const { return batch_.get(); }
  // A job's answer: sent once the batch it ran in is committed, or at once outside a batch.
  void answer(const HttpReply& reply, HttpResponse response);

 private:
  // Runs jobs from `next` in one batch until they are done or the batch is lost; returns the
  // next job not run.
  std::size_t runBatch(std::vector<std::function<void()>>& jobs, std::size_t next);
  // Commits the batch and sends its answers, or answers them all with the failure.
  void settle();
  HttpResponse failure(std::exception_ptr error);

  Storage& storage_;
  StorageTrouble& trouble_;
  const Clock& clock_;
  std::unique_ptr<WriteBatch> batch_;
  std::vector<std::pair<HttpReply, HttpResponse>> answers_;
};

}  // namespace lumora::server
