/*
 * Shows the live content's editable sections, changes one of them, or goes back to an earlier
 * document. Edits and rollbacks both pass through editContent, which checks the new document,
 * stores it with an audit entry in one transaction and only then makes it live.
 */
#include "admin/admin_context.hpp"
#include "admin/content_edit.hpp"
#include "admin/thai_time.hpp"
#include "storage/audit_log.hpp"
#include "storage/content_edits.hpp"

namespace lumora::server {

using nlohmann::json;

HttpResponse editContent(AdminContext& ctx, const std::string& what,
                         const std::function<CheckedContent(const Content& live)>& change) {
  // Held from reading the live content to replacing it, so that two edits at once cannot both
  // start from the same document and the later one drop the earlier.
  std::lock_guard lock(ctx.contentEdits);
  const auto live = ctx.content.current();
  CheckedContent checked = change(*live);
  if (auto* error = std::get_if<std::string>(&checked)) {
    return adminJson({{"error", *error}}, 422);
  }
  Content& next = std::get<Content>(checked);
  std::int64_t id = 0;
  {
    auto tx = ctx.storage.begin(TxMode::Write);
    // Both whole documents are stored: the one before is what a rollback of this edit restores.
    id = ContentEdits(*tx).add({0, ctx.operatorName, ctx.nowMs, what, ctx.contentFileDigest,
                                live->document().dump(), next.document().dump()});
    // Appended, not added up: GCC 12 at -O3 misreads a chain of + as an overflow.
    std::string detail = "#";
    detail.append(std::to_string(id)).append(" ").append(what);
    AuditLog(*tx).add(ctx.operatorName, ctx.nowMs, "content edited", detail);
    tx->commit();
  }
  // After the commit, so that a failed write leaves the old content live.
  ctx.content.replace(std::move(next));
  return adminJson({{"id", id}});
}

namespace {

HttpResponse content(AdminContext& ctx) {
  const auto live = ctx.content.current();
  json sections = json::object();
  // Indexing a const json needs the key to be there: fromDocument demands seven of these sections
  // itself, and "knowledge" through the card each province names.
  for (const std::string& name : editableSections())
    sections[name] = live->document()[name].dump(2, ' ', false, json::error_handler_t::replace);
  json edits = json::array();
  auto tx = ctx.storage.begin(TxMode::Read);
  for (const ContentEdit& e : ContentEdits(*tx).recent(50)) {
    edits.push_back({{"id", e.id},
                     {"operator", e.operatorName},
                     {"at", thaiTimeText(e.atMs)},
                     {"section", e.section}});
  }
  return adminJson({{"sections", sections}, {"edits", edits}});
}

HttpResponse edit(AdminContext& ctx) {
  const std::string section = ctx.bodyText("section"), value = ctx.bodyText("value");
  return editContent(ctx, section,
                     [&](const Content& live) { return editSection(live, section, value); });
}

// Undoes later edits too: rolling back #7 when #9 is the newest restores the document from before
// #7, and rolling back that new edit brings 7 to 9 back.
HttpResponse rollback(AdminContext& ctx) {
  if (!ctx.body.contains("id") || !ctx.body["id"].is_number_integer()) {
    throw AdminBadRequest("\"id\" names the edit to roll back");
  }
  const std::int64_t id = ctx.body["id"].get<std::int64_t>();
  std::optional<ContentEdit> target;
  {
    auto tx = ctx.storage.begin(TxMode::Read);
    target = ContentEdits(*tx).find(id);
  }
  if (!target) return adminError(404, "no such edit");
  // An edit made on another content file would bring back parts of that file too.
  if (target->baseDigest != ctx.contentFileDigest) {
    return adminJson({{"error", "that edit was made on another content file"}}, 422);
  }
  // Back to the content as it was before that edit, itself a new edit in the history.
  return editContent(ctx, "rollback of #" + std::to_string(id),
                     [&](const Content& live) { return restoreDocument(live, target->beforeDoc); });
}

}  // namespace

std::vector<AdminEndpoint> contentAdminEndpoints() {
  return {
      {"GET", "/admin/api/content", content},
      {"POST", "/admin/api/content", edit},
      {"POST", "/admin/api/content/rollback", rollback},
  };
}

}  // namespace lumora::server
