/*
 * Turns the server's live state into Prometheus text at each scrape. writeServerFigures reads the
 * HTTP server, both job queues, the connection pool and the caches directly, while the campaign's
 * totals come through CampaignTotals, which keeps its last count for a while. Those totals are
 * written last and inside a try, so a database failure there costs only the campaign's figures.
 */
#include "ops/server_figures.hpp"

#include <iostream>

#include "storage/campaign_counts.hpp"

namespace lumora::server {

CampaignTotals::Totals CampaignTotals::get(Storage& storage) {
  // Held through the database read as well, so scrapes that arrive together cause one count: the
  // others wait here, then find fresh totals.
  const std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  // With the default 15 s, a count stamped at second 100 is served until just before 115. The flag
  // is needed because a zero countedAt_ can look recent on a steady clock that started a moment
  // ago.
  if (counted_ && now - countedAt_ < keep_) return totals_;
  auto tx = storage.begin(TxMode::Read);
  CampaignCounts counts(*tx);
  totals_.players = counts.registeredPlayers();
  totals_.finishers = counts.finishers();
  totals_.donations = counts.donatedTools();
  // Stamped only once all three counts have succeeded: if one throws, the old stamp stays and the
  // next call counts again.
  countedAt_ = now;
  counted_ = true;
  return totals_;
}

namespace {

void gauge(PrometheusText& out, const std::string& name, const std::string& help, double value) {
  out.family(name, "gauge", help);
  out.sample(name, value);
}

void queue(PrometheusText& out, const std::string& prefix, const std::string& what,
           const ServiceCalls& calls) {
  gauge(out, prefix + "_queue_jobs", what + ": jobs queued or running.",
        static_cast<double>(calls.waiting()));
  gauge(out, prefix + "_queue_capacity_jobs", what + ": jobs that may wait at once.",
        static_cast<double>(calls.capacity()));
  out.family(prefix + "_job_duration_seconds", "histogram",
             what + ": time from a thread taking a job to its end.");
  out.histogram(prefix + "_job_duration_seconds", {}, calls.jobTimes());
}

}  // namespace

void writeServerFigures(PrometheusText& out, const FigureSources& from) {
  // Without an HTTP server the connection figures are left out, not reported as zero.
  if (from.http) {
    const auto& caps = from.http->options();
    gauge(out, "lumora_http_connections", "Client connections open.",
          static_cast<double>(from.http->openConnections()));
    gauge(out, "lumora_http_connections_max", "Client connections held at most.",
          static_cast<double>(caps.maxConnections));
    gauge(out, "lumora_http_connections_per_address_max",
          "Client connections held at most from one address.",
          static_cast<double>(caps.maxConnectionsPerAddress));
  }
  queue(out, "lumora_writer", "The writer, which runs write transactions", from.writer);
  queue(out, "lumora_facebook", "The threads that ask the Facebook service", from.service);
  // Storage that gives no pool figures gets no PostgreSQL families at all.
  if (auto pool = from.storage.poolFigures()) {
    gauge(out, "lumora_postgres_connections", "PostgreSQL connections open.", pool->open);
    gauge(out, "lumora_postgres_connections_idle", "PostgreSQL connections open and unused.",
          pool->idle);
    gauge(out, "lumora_postgres_connections_max", "PostgreSQL connections held at most.",
          pool->cap);
    // Written without gauge(), which would declare the wrong type for a running total.
    out.family("lumora_postgres_round_trips_total", "counter",
               "Round trips to PostgreSQL: statements sent together count once.");
    out.sample("lumora_postgres_round_trips_total", static_cast<double>(pool->roundTrips));
  }
  gauge(out, "lumora_picture_cache_bytes", "Bytes of drawn pictures kept.",
        static_cast<double>(from.pictures.bytes()));
  gauge(out, "lumora_picture_cache_entries", "Drawn pictures kept.",
        static_cast<double>(from.pictures.size()));
  gauge(out, "lumora_token_cache_entries", "Tokens known valid without asking the database.",
        static_cast<double>(from.tokens.size()));
  gauge(out, "lumora_token_cache_capacity_entries", "Tokens the cache holds at most.",
        static_cast<double>(from.tokens.capacity()));
  try {
    // Runs before the first campaign family is written, so a failed count leaves no half-written
    // family behind.
    const auto totals = from.campaign.get(from.storage);
    gauge(out, "lumora_campaign_players", "Players registered.",
          static_cast<double>(totals.players));
    gauge(out, "lumora_campaign_finishers", "Players who finished their route.",
          static_cast<double>(totals.finishers));
    out.family("lumora_campaign_donated_tools_total", "counter", "Tools given to the campaign.");
    out.sample("lumora_campaign_donated_tools_total", static_cast<double>(totals.donations));
  } catch (const std::exception& e) {
    // The other figures still help while the database does not answer.
    std::cerr << "lumora-server: the campaign's figures could not be read: " << e.what() << "\n";
  }
}

}  // namespace lumora::server
