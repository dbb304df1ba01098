/*
 * Answers the admin requests that show, close, reschedule and chart the campaign. It counts as
 * open only when the content says so, the time lies within its dates and no operator has closed
 * it. The closed flag is set through ctx.campaign, while the dates belong to the content and are
 * saved through editContent. The charts all come from one table: a chart's query gives a Series of
 * keys and values, bars() turns the keys into labels, and the result goes out as JSON rows or as
 * an SVG drawing.
 */
#include <functional>

#include "admin/admin_context.hpp"
#include "admin/content_edit.hpp"
#include "admin/svg_chart.hpp"
#include "admin/thai_time.hpp"
#include "storage/audit_log.hpp"
#include "storage/campaign_figures.hpp"
#include "storage/content_edits.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse campaign(AdminContext& ctx) {
  const auto content = ctx.content.current();
  const Campaign& c = content->campaign();
  auto tx = ctx.storage.begin(TxMode::Read);
  const bool closed = ctx.campaign.closedByOperator(*tx);
  // Both ends are inclusive: at exactly startMs or endMs the campaign is still within its dates.
  const bool inDates = ctx.nowMs >= c.startMs && ctx.nowMs <= c.endMs;
  const json& dates = content->document()["campaign"];
  // The id of the latest content edit, or 0 when there is none. A page can send it back to
  // setDates as "version", so that a later edit of the campaign section is noticed.
  const auto latest = ContentEdits(*tx).latest();
  return adminJson({{"closedByOperator", closed},
                    {"open", c.open && inDates && !closed},
                    {"openInContent", c.open},
                    {"start", dates["start"]},
                    {"end", dates["end"]},
                    {"version", latest ? latest->id : 0}});
}

HttpResponse setCampaign(AdminContext& ctx) {
  // Only a JSON boolean passes; the text "true" or the number 1 is refused before anything is
  // changed.
  if (!ctx.body.contains("closed") || !ctx.body["closed"].is_boolean()) {
    throw AdminBadRequest("\"closed\" must be true or false");
  }
  const bool closed = ctx.body["closed"].get<bool>();
  ctx.campaign.setClosedByOperator(closed);
  auto tx = ctx.storage.begin(TxMode::Write);
  AuditLog(*tx).add(ctx.operatorName, ctx.nowMs, closed ? "campaign closed" : "campaign opened");
  tx->commit();
  // Answers with the state as read back, so the reply has the same shape as the GET.
  return campaign(ctx);
}

// Replaces the two dates in a copy of the live section and keeps its other keys, such as "open".
// The copy then goes through editSection, so the dates meet the same checks as an edit of the
// section's JSON.
CheckedContent withDates(const Content& live, const std::string& start, const std::string& end) {
  json section = live.document()["campaign"];
  section["start"] = start;
  section["end"] = end;
  return editSection(live, "campaign", section.dump());
}

HttpResponse setDates(AdminContext& ctx) {
  const std::string start = ctx.bodyText("start"), end = ctx.bodyText("end");
  // With no integer "version" in the body the base stays empty, and editContent skips its search
  // for conflicting edits. With one, a later edit that changed "campaign" makes it answer 409.
  EditBase base{std::nullopt, {"campaign"}};
  if (ctx.body.contains("version") && ctx.body["version"].is_number_integer())
    base.version = ctx.body["version"].get<std::int64_t>();
  // The lambda captures start and end by reference, which holds because editContent calls it
  // before returning.
  return editContent(
      ctx, "campaign dates", [&](const Content& live) { return withDates(live, start, end); },
      base);
}

// What saving the dates would do now: refused, or the campaign open or closed at once.
HttpResponse previewDates(AdminContext& ctx) {
  const std::string start = ctx.bodyText("start"), end = ctx.bodyText("end");
  // Builds the content that saving would publish, but only as a local value: nothing is stored and
  // the live content stays in place.
  CheckedContent checked = withDates(*ctx.content.current(), start, end);
  // A refusal is sent as an "error" field with no status given, where editContent passes 422 for
  // the same refusal.
  if (auto* error = std::get_if<std::string>(&checked)) return adminJson({{"error", *error}});
  const Campaign& c = std::get<Content>(checked).campaign();
  auto tx = ctx.storage.begin(TxMode::Read);
  const bool closed = ctx.campaign.closedByOperator(*tx);
  // Same rule as in campaign(), applied to the proposed dates. The two differences are in
  // milliseconds and turn negative once the moment has passed: a start at 5000 seen at 9000 gives
  // -4000.
  return adminJson({{"open", c.open && ctx.nowMs >= c.startMs && ctx.nowMs <= c.endMs && !closed},
                    {"startsIn", c.startMs - ctx.nowMs},
                    {"endsIn", c.endMs - ctx.nowMs}});
}

// The figures behind each chart, labelled.
struct Chart {
  // Becomes part of the chart's path as well as its "name" in the figures, so it must be unique
  // and fit in a URL.
  const char* name;
  const char* title;
  // Holds a pointer to a member function; calling read(figures) runs that query on the given
  // figures.
  std::function<Series(CampaignFigures&)> read;
  // Says what the keys of the series are, which decides how bars() labels them and whether empty
  // days are filled in.
  enum class Key { Day, Zone, Tool } key;
};

const std::vector<Chart>& charts() {
  using K = Chart::Key;
  // Built once and kept for the life of the process; the chart endpoints hold references to its
  // entries.
  static const std::vector<Chart> all = {
      {"registrations", "Registrations per day", &CampaignFigures::registrationsPerDay, K::Day},
      {"zones", "Players by zone", &CampaignFigures::playersByZone, K::Zone},
      {"distance", "Kilometres run by zone", &CampaignFigures::kilometresByZone, K::Zone},
      {"finishers", "Finishers per day", &CampaignFigures::finishersPerDay, K::Day},
      {"tools", "Tools held by players", &CampaignFigures::toolsHeld, K::Tool},
      {"donations-by-tool", "Tools donated, by tool", &CampaignFigures::donationsByTool, K::Tool},
      {"donations-per-day", "Tools donated per day", &CampaignFigures::donationsPerDay, K::Day},
  };
  return all;
}

// Days with nothing are drawn as bars of 0, up to a year of them.
Series withEmptyDays(const Series& series) {
  // The span is tested before filling, so one stray day far from the rest cannot produce thousands
  // of bars. The series must be in ascending order of day.
  if (series.empty() || series.back().first - series.front().first > 366) return series;
  Series out;
  for (const auto& [day, value] : series) {
    // Adds a 0 for each day missing since the last one put out: after day 10, day 13 first brings
    // in 11 and 12.
    while (!out.empty() && out.back().first + 1 < day)
      out.emplace_back(out.back().first + 1, 0);
    out.emplace_back(day, value);
  }
  return out;
}

std::vector<Bar> bars(const Chart& chart, const Series& read, const Content& content) {
  const Series series = chart.key == Chart::Key::Day ? withEmptyDays(read) : read;
  std::vector<Bar> out;
  for (const auto& [key, value] : series) {
    // The bare key is the fallback label: a zone or tool id the content does not know, say 7, is
    // shown as "7".
    std::string label = std::to_string(key);
    if (chart.key == Chart::Key::Day) {
      // Drops the first five characters of the date text; substr throws if the text is shorter
      // than that.
      label = thaiDateText(key).substr(5);
    } else if (chart.key == Chart::Key::Zone) {
      if (const Zone* z = content.zone(static_cast<int>(key))) label = z->name;
    } else if (const Tool* t = content.tool(static_cast<int>(key))) {
      label = t->name;
    }
    out.push_back({label, value});
  }
  return out;
}

HttpResponse figures(AdminContext& ctx) {
  const auto content = ctx.content.current();
  // One transaction and one content serve all the charts in the reply.
  auto tx = ctx.storage.begin(TxMode::Read);
  CampaignFigures figures(*tx);
  json out = {{"coinsHeld", figures.coinsHeld()}, {"charts", json::array()}};
  for (const Chart& chart : charts()) {
    // Starts as an array so that a chart without data sends [] and not null.
    json rows = json::array();
    for (const Bar& b : bars(chart, chart.read(figures), *content))
      rows.push_back({{"label", b.label}, {"value", b.value}});
    out["charts"].push_back({{"name", chart.name}, {"title", chart.title}, {"rows", rows}});
  }
  return adminJson(out);
}

HttpResponse chartSvg(AdminContext& ctx, const Chart& chart) {
  const auto content = ctx.content.current();
  auto tx = ctx.storage.begin(TxMode::Read);
  CampaignFigures figures(*tx);
  return HttpResponse{200,
                      "image/svg+xml",
                      barChartSvg(chart.title, bars(chart, chart.read(figures), *content)),
                      {}};
}

}  // namespace

std::vector<AdminEndpoint> campaignAdminEndpoints() {
  std::vector<AdminEndpoint> endpoints = {
      {"GET", "/admin/api/campaign", campaign},
      {"POST", "/admin/api/campaign", setCampaign},
      {"POST", "/admin/api/campaign/dates", setDates},
      {"POST", "/admin/api/campaign/dates/preview", previewDates, Needs::Viewer},
      {"GET", "/admin/api/figures", figures},
  };
  for (const Chart& chart : charts()) {
    // Capturing by reference is sound because the entry lives in the static table of charts(); a
    // reference to a temporary copy would dangle by the time a request arrives.
    endpoints.push_back({"GET", std::string("/admin/api/charts/") + chart.name + ".svg",
                         [&chart](AdminContext& ctx) { return chartSvg(ctx, chart); }});
  }
  return endpoints;
}

}  // namespace lumora::server
