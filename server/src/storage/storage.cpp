#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "storage/storage.hpp"

namespace lumora::server {

void pauseBeforeRound(int round) {
  // Seeded from the thread and the moment: two threads that met draw different waits.
  const auto seed =
      std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
      static_cast<std::size_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::minstd_rand draw(static_cast<std::minstd_rand::result_type>(seed));
  const int ceilingUs = 250 << std::min(round, 8);  // up to 64 ms
  std::uniform_int_distribution<int> wait(ceilingUs / 4, ceilingUs);
  std::this_thread::sleep_for(std::chrono::microseconds(wait(draw)));
}

int Storage::schemaVersion() {
  auto tx = begin(TxMode::Read);
  auto row = tx->queryOne("SELECT MAX(version) FROM schema_version");
  return row && !row->isNull(0) ? static_cast<int>(row->integer(0)) : 0;
}

void Storage::ping() {
  auto tx = begin(TxMode::Read);
  tx->queryOne("SELECT 1");
}

}  // namespace lumora::server
