// The Facebook stand-in's sign-in with many tokens stored, and profile pictures served from the
// picture cache against drawing each anew. The server is called in-process, as its HTTP layer
// calls it, on a throw-away database.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/content.hpp"
#include "facebook/token_crypto.hpp"
#include "pictures/pictures.hpp"
#include "server.hpp"

namespace {

using lumora::server::HttpRequest;
using lumora::server::Server;
using lumora::server::ServerOptions;

constexpr const char* kNewcomer = "100000000000002";

// A demo server with `tokens` unexpired tokens stored besides, in a folder of its own.
class BenchServer {
 public:
  explicit BenchServer(std::int64_t tokens, lumora::server::Synchronous synchronous =
                                                lumora::server::Synchronous::Normal) {
    dir_ = std::filesystem::temp_directory_path() / ("lumora-bench-" + std::to_string(::getpid()));
    // The folder name depends only on the process id, so each server in this process reuses it and
    // must start by emptying it. Two of them cannot live at once.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ServerOptions options;
    options.dbPath = (dir_ / "bench.db").string();
    options.demo = true;
    options.standIn = true;
    options.synchronous = synchronous;
    server_ = std::make_unique<Server>(std::move(options),
                                       lumora::server::Content::load(LUMORA_CONTENT_FILE));
    auto tx = server_->storage().begin(lumora::server::TxMode::Write);
    // Thirty days in milliseconds is 2,592,000,000, more than a 32-bit int holds, hence the LL on
    // the first factor.
    const std::int64_t later = server_->game().clock.nowMs() + 30LL * 24 * 3600 * 1000;
    for (std::int64_t i = 0; i < tokens; ++i) {
      // All rows belong to the user that BM_StandInSignIn signs in, and the counter in the text
      // gives each its own digest. One transaction around the loop spares a commit per row.
      tx->execute("INSERT INTO fb_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)",
                  {lumora::server::tokenDigest("LUMbench" + std::to_string(i)),
                   std::string(kNewcomer), later + i});
    }
    tx->commit();
  }
  ~BenchServer() {
    // The server goes first, so that its database is closed before the files under it are deleted.
    server_.reset();
    std::filesystem::remove_all(dir_);
  }
  int get(const std::string& path, const std::string& query) {
    HttpRequest r;
    r.method = "GET";
    r.path = path;
    r.query = query;
    return server_->handle(r).status;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Server> server_;
};

// Owned by thread 0 of the running benchmark and used by all its threads. The library holds
// threads at the start and end of the measured loop, so only code inside that loop may rely on it
// from other threads.
std::unique_ptr<BenchServer> shared;

// Arguments: the tokens stored before, and 1 for synchronous=FULL (0: NORMAL).
void BM_StandInSignIn(benchmark::State& state) {
  if (state.thread_index() == 0) {
    shared = std::make_unique<BenchServer>(
        state.range(0),
        state.range(1) ? lumora::server::Synchronous::Full : lumora::server::Synchronous::Normal);
  }
  const std::string query =
      std::string("client_id=1000000000001&scope=email&login_hint=") + kNewcomer;
  for (auto _ : state) {
    if (shared->get("/graph/dialog/oauth", query) != 200) state.SkipWithError("sign-in refused");
  }
  state.SetItemsProcessed(state.iterations());
  // Counters are summed over threads, so two threads reporting 100,000 each would show 200,000;
  // kAvgThreads divides that back to 100,000.
  state.counters["stored_tokens"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kAvgThreads);
  // Must be emptied before the next benchmark fills it: assigning over a live server would build
  // the new one first, and the old one's destructor would then delete the folder they share.
  if (state.thread_index() == 0) shared.reset();
}
// Three argument pairs at one and two threads make six runs. Wall time is used because CPU time
// would leave out waiting, such as for the disk or for another thread.
BENCHMARK(BM_StandInSignIn)
    ->Args({0, 0})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Threads(1)
    ->Threads(2)
    ->UseRealTime();

void BM_ProfilePictureServed(benchmark::State& state) {
  // No extra tokens are stored, since only the picture request is measured.
  if (state.thread_index() == 0) shared = std::make_unique<BenchServer>(0);
  const std::string side = std::to_string(state.range(0));
  const std::string query = "width=" + side + "&height=" + side;
  for (auto _ : state) {
    if (shared->get("/graph/100000000000001/picture", query) != 200)
      state.SkipWithError("no picture");
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) shared.reset();
}
BENCHMARK(BM_ProfilePictureServed)->Arg(100)->Arg(512)->Threads(2)->UseRealTime();

// What every picture request cost before the cache: drawing and encoding it.
void BM_ProfilePictureDrawn(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  // DoNotOptimize keeps the unused result, and so the drawing, from being optimised away.
  for (auto _ : state)
    benchmark::DoNotOptimize(lumora::server::profilePicturePng("100000000000001", side, side));
  state.SetItemsProcessed(state.iterations());
}
// Sizes and threads match BM_ProfilePictureServed, so the two can be compared row by row.
BENCHMARK(BM_ProfilePictureDrawn)->Arg(100)->Arg(512)->Threads(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
