/*
 * Works out when runs finish and how they rank. An unfinished run is played forward on a copy, so
 * asking never changes the player.
 */
#include "game/finish_rank.hpp"

#include <algorithm>
#include <numeric>

namespace lumora::server {

namespace {

constexpr double topSpeedKmh = 40;
constexpr double slowestSpeedKmh = 10;

}  // namespace

std::optional<std::int64_t> finishMoment(const Player& p, const Zone& zone,
                                         const Settings& settings) {
  if (p.run.finished()) return p.run.finishedAtMs;
  if (!p.running() || !p.runUpdatedAt || settings.running_share <= 0) return std::nullopt;
  // Long enough to finish at the slowest speed; the run stops at its finish.
  const auto from = static_cast<std::ptrdiff_t>(std::max(p.run.stretch, 0));
  const double left =
      std::accumulate(zone.stretchKm.begin() + from, zone.stretchKm.end(), 0.0) - p.run.stretchKm;
  // The slowest pace gives an upper bound, and the extra hour is a margin: 30 km left at a
  // running_share of 0.5 gives 30 / 5 + 1 = 7 hours.
  const double hours = std::max(left, 0.0) / (slowestSpeedKmh * settings.running_share) + 1;
  RunState run = p.run;
  advanceRun(run, zone, settings, *p.runUpdatedAt, hours);
  return run.finishedAtMs;
}

bool finishedAhead(std::int64_t aMs, std::int64_t aSeq, std::int64_t bMs, std::int64_t bSeq) {
  return aMs < bMs || (aMs == bMs && aSeq < bSeq);
}

double topKmPerRealMs(const Settings& settings) {
  // A share of 0.5 and a time_scale of 60 give 1200 km per real hour, divided by the milliseconds
  // in one.
  return topSpeedKmh * settings.running_share * settings.time_scale / 3600000.0;
}

double routeKm(const Zone& zone) {
  return std::accumulate(zone.stretchKm.begin(), zone.stretchKm.end(), 0.0);
}

}  // namespace lumora::server
