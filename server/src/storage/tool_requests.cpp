/*
 * Keeps requests for tools in tool_requests, from being asked to being served by a friend, within
 * the caller's transaction. Conditions inside the SQL decide whether a request is new or still
 * open, and the changed row count tells the caller.
 */
#include "storage/tool_requests.hpp"

namespace lumora::server {

std::optional<std::int64_t> ToolRequests::add(const ToolRequest& r, std::int64_t nowMs) {
  const std::int64_t added = tx_.execute(
      "INSERT INTO tool_requests (fbid, provinceid, missionid, toolid, num, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (fbid, missionid, toolid) DO NOTHING",
      {r.fbid, static_cast<std::int64_t>(r.provinceid), static_cast<std::int64_t>(r.missionid),
       static_cast<std::int64_t>(r.toolid), r.num, nowMs});
  // A repeated request for the same fbid, mission and tool changes 0 rows. Asking for the last id
  // then would give that of an earlier insert.
  if (added != 1) return std::nullopt;
  return tx_.lastInsertId();
}

std::optional<ToolRequest> ToolRequests::find(std::int64_t id) {
  auto row = tx_.queryOne(
      "SELECT id, fbid, provinceid, missionid, toolid, num, served_by FROM tool_requests "
      "WHERE id = ?",
      {id});
  if (!row) return std::nullopt;
  ToolRequest r{row->integer(0),
                row->text(1),
                static_cast<int>(row->integer(2)),
                static_cast<int>(row->integer(3)),
                static_cast<int>(row->integer(4)),
                row->integer(5),
                std::nullopt};
  // text would turn null into an empty string, so an unserved request keeps nullopt.
  if (!row->isNull(6)) r.servedBy = row->text(6);
  return r;
}

// The first friend wins: a second call matches no row and answers false, as does an unknown id.
bool ToolRequests::serve(std::int64_t id, const std::string& friendId, std::int64_t nowMs) {
  return tx_.execute(
             "UPDATE tool_requests SET served_by = ?, served_at = ? "
             "WHERE id = ? AND served_by IS NULL",
             {friendId, nowMs, id}) == 1;
}

// Served requests count too.
std::set<int> ToolRequests::askedTools(const std::string& fbid, int missionid) {
  std::set<int> out;
  for (const Row& r : tx_.query("SELECT toolid FROM tool_requests WHERE fbid = ? AND missionid = ?",
                                {fbid, static_cast<std::int64_t>(missionid)})) {
    out.insert(static_cast<int>(r.integer(0)));
  }
  return out;
}

}  // namespace lumora::server
