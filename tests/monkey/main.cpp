// The monkey: plays the game at random, one run per seed; a fault is printed with its seed and
// the steps that led to it, and makes the exit status 1.
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "monkey.hpp"

namespace {

// Reads the command line into one set of options, then plays a range of seeds on several threads,
// with a new Monkey for each seed. The workers draw seeds from a shared counter and add to shared
// totals under one mutex, while the play itself runs outside it. The totals are printed once the
// threads have been joined. The exit status tells a run without faults from one with faults, and
// is 2 when the arguments are refused.
void usage() {
  std::cerr << "usage: lumora-monkey --app PATH --server PATH [--content FILE]\n"
               "                     [--seeds FIRST[-LAST]] [--steps N] [--chaos RATE]\n"
               "                     [--jobs N] [--trace]\n"
               "  --content FILE  the server's content file (default content/lumora.json\n"
               "                  beside the server)\n"
               "  --seeds         the seeds to run (default 1)\n"
               "  --steps N       steps per seed (default 300)\n"
               "  --chaos RATE    the chaos peer between the game and the server, answering\n"
               "                  that share of the requests (0 to 1) with faults\n"
               "  --jobs N        seeds run at once (default 1)\n"
               "  --trace         every step on standard error as it is taken\n";
}

// True only if the whole text is a decimal number that fits 32 bits: "", "-1" and "12x" are
// refused. The last still stores 12 in out, so out counts only on success.
bool number(std::string_view text, std::uint32_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  monkey::Options options;
  std::uint32_t first = 1, last = 1, steps = 300, jobs = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--app" && hasValue) {
      options.app = argv[++i];
    } else if (arg == "--server" && hasValue) {
      options.server = argv[++i];
    } else if (arg == "--content" && hasValue) {
      options.content = argv[++i];
    } else if (arg == "--chaos" && hasValue) {
      char* end = nullptr;
      options.chaosRate = std::strtod(argv[++i], &end);
      // Written as a negated range so that NaN is refused too; "0.5x" fails because reading stops
      // at the x.
      if (*end != '\0' || !(options.chaosRate >= 0 && options.chaosRate <= 1)) {
        usage();
        return 2;
      }
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--seeds" && hasValue) {
      const std::string_view seeds = argv[++i];
      const auto dash = seeds.find('-');
      // Without a dash the one number is both ends: "5" plays seed 5 alone, "3-7" plays five
      // seeds, and "7-3" is refused.
      if (!number(seeds.substr(0, dash), first) ||
          !number(dash == seeds.npos ? seeds : seeds.substr(dash + 1), last) || last < first) {
        usage();
        return 2;
      }
    } else if (arg == "--steps" && hasValue && number(argv[i + 1], steps) && steps > 0) {
      // The condition has already read the value, so it is only stepped over here.
      ++i;
    } else if (arg == "--jobs" && hasValue && number(argv[i + 1], jobs) && jobs > 0) {
      ++i;
    } else {
      usage();
      return 2;
    }
  }
  if (options.app.empty() || options.server.empty()) {
    usage();
    return 2;
  }
  if (options.content.empty()) {
    options.content = std::filesystem::path(options.server).parent_path() / "content/lumora.json";
  }
  options.steps = static_cast<int>(steps);

  // Seeds are handed out one at a time to each worker; each prints its line as it ends.
  std::mutex mutex;
  // Wider than a seed, so it can pass a last seed of 4294967295; 32 bits would wrap to 0 and the
  // workers would never stop.
  std::uint64_t nextSeed = first;
  monkey::Reach all;
  long totalSteps = 0, totalTaps = 0;
  chaos::FaultCounts injected{};
  // "taps 12, injected valid=3 stall=1 ...": what the chaos peer answered, when it was there.
  const auto printCounts = [&](long taps, const chaos::FaultCounts& counts) {
    std::cout << taps << " taps";
    // A negative rate means that no chaos peer was asked for.
    if (options.chaosRate < 0) return;
    std::cout << ", answered";
    for (std::size_t k = 0; k < counts.size(); ++k)
      std::cout << " " << chaos::faultName(static_cast<chaos::Fault>(k)) << "=" << counts[k];
  };
  int faults = 0;
  auto work = [&] {
    while (true) {
      std::uint32_t seed = 0;
      {
        // Held only while a seed is taken, so that the runs overlap.
        std::lock_guard lock(mutex);
        if (nextSeed > last) return;
        seed = static_cast<std::uint32_t>(nextSeed++);
      }
      monkey::Monkey monkey(options, seed);
      const monkey::Outcome outcome = monkey.run();
      // Held to the end of the turn, which keeps a seed's output together and guards the totals.
      std::lock_guard lock(mutex);
      totalSteps += outcome.steps;
      totalTaps += outcome.taps;
      for (std::size_t k = 0; k < injected.size(); ++k)
        injected[k] += outcome.injected[k];
      all.add(outcome.reach);
      std::cout << "seed " << seed << ": " << outcome.steps << " steps, " << outcome.restarts
                << " restarts, ";
      printCounts(outcome.taps, outcome.injected);
      std::cout << "; ";
      outcome.reach.print(std::cout);
      std::cout << std::endl;
      if (outcome.fault) {
        // A fault does not stop the other seeds from being played.
        ++faults;
        std::cout << "FAULT " << *outcome.fault << std::endl;
      }
    }
  };
  std::vector<std::thread> workers;
  for (std::uint32_t j = 0; j < jobs; ++j)
    workers.emplace_back(work);
  // The totals are read without the lock below, so every worker must have ended.
  for (auto& w : workers)
    w.join();
  // Widened first, as the full range of seeds would count as 0 in 32 bits.
  std::cout << "all " << (std::uint64_t{last} - first + 1) << " seeds: " << totalSteps << " steps, "
            << faults << " faults, ";
  printCounts(totalTaps, injected);
  std::cout << "; ";
  all.print(std::cout);
  std::cout << std::endl;
  return faults == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
