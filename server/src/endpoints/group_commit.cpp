#include "endpoints/group_commit.hpp"

#include <exception>
#include <iostream>

#include "endpoints/replies.hpp"

namespace lumora::server {

namespace {

void runLogged(const std::function<void()>& job) {
  try {
    job();
  } catch (const std::exception& e) {
    std::cerr << "lumora-server: a write failed: " << e.what() << "\n";
  }
}

}  // namespace

void GroupCommit::run(std::vector<std::function<void()>>& jobs) {
  std::size_t next = 0;
  while (next < jobs.size()) {
    try {
      batch_ = storage_.beginBatch();
    } catch (const std::exception&) {
      // Nothing can be written now: each request alone is refused as it would be anyway.
      batch_.reset();
    }
    if (!batch_) {
      for (; next < jobs.size(); ++next)
        runLogged(jobs[next]);
      return;
    }
    next = runBatch(jobs, next);
    settle();
  }
}

std::size_t GroupCommit::runBatch(std::vector<std::function<void()>>& jobs, std::size_t next) {
  while (next < jobs.size()) {
    runLogged(jobs[next++]);
    // The requests run after a lost batch go in the next one.
    if (!batch_->intact()) break;
  }
  return next;
}

void GroupCommit::settle() {
  auto answers = std::move(answers_);
  answers_.clear();
  const bool wrote = batch_->kept() > 0;
  std::exception_ptr error;
  try {
    batch_->commit();
  } catch (...) {
    error = std::current_exception();
  }
  batch_.reset();  // rolls back what a failed commit still held, and frees the writer
  if (!error) {
    // Only a write that went through tells that the disk takes writes again.
    if (wrote) trouble_.wrote();
    for (auto& [reply, response] : answers)
      reply(std::move(response));
    return;
  }
  for (auto& [reply, response] : answers)
    reply(failure(error));
}

void GroupCommit::answer(const HttpReply& reply, HttpResponse response) {
  if (!batch_) return reply(std::move(response));
  answers_.emplace_back(reply, std::move(response));
}

HttpResponse GroupCommit::failure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const StorageUnavailable& e) {
    return trouble_.refused(e, clock_.nowMs());
  } catch (const std::exception& e) {
    std::cerr << "lumora-server: a commit of several writes failed: " << e.what() << "\n";
  }
  return jsonReply({{"status", "false"}, {"error", "internal error"}}, 500);
}

}  // namespace lumora::server
