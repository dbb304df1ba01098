#include <algorithm>

#include "admin/admin_context.hpp"
#include "admin/content_answers.hpp"
#include "admin/content_edit.hpp"
#include "admin/thai_time.hpp"
#include "storage/audit_log.hpp"
#include "storage/content_edits.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

std::string sectionText(const json& document, const std::string& section) {
  return document.value(section, json()).dump(2, ' ', false, json::error_handler_t::replace);
}

json editRow(const ContentEdit& e) {
  return {{"id", e.id},
          {"operator", e.operatorName},
          {"at", thaiTimeText(e.atMs)},
          {"section", e.section}};
}

std::int64_t latestVersion(Transaction& tx) {
  const auto latest = ContentEdits(tx).latest();
  return latest ? latest->id : 0;
}

// The version an edit was made from: the number of the latest edit when its page was loaded.
std::int64_t baseVersion(const AdminContext& ctx) {
  if (!ctx.body.contains("version") || !ctx.body["version"].is_number_integer()) {
    throw AdminBadRequest("\"version\" names the version the edit was made from; reload");
  }
  return ctx.body["version"].get<std::int64_t>();
}

}  // namespace

HttpResponse editContent(AdminContext& ctx, const std::string& what,
                         const std::function<CheckedContent(const Content& live)>& change,
                         const EditBase& base) {
  std::lock_guard lock(ctx.contentEdits);
  const auto live = ctx.content.current();
  if (base.version) {
    // Refused when an edit since the version it was made from changed one of its sections,
    // so that publishing never quietly undoes another operator's work.
    json since = json::array();
    std::int64_t latest = *base.version;
    {
      auto tx = ctx.storage.begin(TxMode::Read);
      for (const ContentEdit& e : ContentEdits(*tx).after(*base.version)) {
        latest = e.id;
        for (const std::string& s : changedSections(e.beforeDoc, e.afterDoc)) {
          if (std::find(base.sections.begin(), base.sections.end(), s) == base.sections.end())
            continue;
          since.push_back(editRow(e));
          break;
        }
      }
    }
    if (!since.empty()) {
      json liveSections = json::object();
      for (const std::string& s : base.sections)
        liveSections[s] = sectionText(live->document(), s);
      return adminJson({{"error", "changed by another operator since you loaded it"},
                        {"changes", since},
                        {"version", latest},
                        {"live", liveSections}},
                       409);
    }
  }
  CheckedContent checked = change(*live);
  if (auto* error = std::get_if<std::string>(&checked)) {
    return adminJson({{"error", *error}}, 422);
  }
  Content& next = std::get<Content>(checked);
  std::int64_t id = 0;
  {
    auto tx = ctx.storage.begin(TxMode::Write);
    id = ContentEdits(*tx).add({0, ctx.operatorName, ctx.nowMs, what, ctx.contentFileDigest,
                                live->document().dump(), next.document().dump()});
    // Appended, not added up: GCC 12 at -O3 misreads a chain of + as an overflow.
    std::string detail = "#";
    detail.append(std::to_string(id)).append(" ").append(what);
    AuditLog(*tx).add(ctx.operatorName, ctx.nowMs, "content edited", detail);
    tx->commit();
  }
  ctx.content.replace(std::move(next));
  return adminJson({{"id", id}, {"version", id}});
}

namespace {

HttpResponse content(AdminContext& ctx) {
  const auto live = ctx.content.current();
  json sections = json::object();
  for (const std::string& name : editableSections())
    sections[name] = sectionText(live->document(), name);
  json edits = json::array();
  auto tx = ctx.storage.begin(TxMode::Read);
  for (const ContentEdit& e : ContentEdits(*tx).recent(50))
    edits.push_back(editRow(e));
  return adminJson({{"sections", sections}, {"edits", edits}, {"version", latestVersion(*tx)}});
}

HttpResponse edit(AdminContext& ctx) {
  const std::string section = ctx.bodyText("section"), value = ctx.bodyText("value");
  return editContent(ctx, section,
                     [&](const Content& live) { return editSection(live, section, value); },
                     {baseVersion(ctx), {section}});
}

// What publishing would do, changing nothing: the checks' verdict and the live section to
// compare against.
HttpResponse preview(AdminContext& ctx) {
  const std::string section = ctx.bodyText("section"), value = ctx.bodyText("value");
  const auto live = ctx.content.current();
  CheckedContent checked = editSection(*live, section, value);
  json out = {{"live", sectionText(live->document(), section)}};
  if (auto* error = std::get_if<std::string>(&checked)) {
    out["error"] = *error;
  } else {
    const Content& next = std::get<Content>(checked);
    out["proposed"] = sectionText(next.document(), section);
    if (auto answers = gameAnswers(next, section)) out["answers"] = std::move(*answers);
  }
  return adminJson(out);
}

std::optional<ContentEdit> editNamed(AdminContext& ctx, const json& id) {
  if (!id.is_number_integer()) throw AdminBadRequest("\"id\" names the edit to roll back");
  auto tx = ctx.storage.begin(TxMode::Read);
  return ContentEdits(*tx).find(id.get<std::int64_t>());
}

// What rolling back an edit would put back: each section it changed, live and as it was before.
HttpResponse rollbackPreview(AdminContext& ctx) {
  const auto it = ctx.query.find("id");
  const json id = it == ctx.query.end() ? json() : json::parse(it->second, nullptr, false);
  const auto target = editNamed(ctx, id);
  if (!target) return adminError(404, "no such edit");
  const auto live = ctx.content.current();
  const json before = json::parse(target->beforeDoc, nullptr, false);
  json sections = json::array();
  for (const std::string& s : changedSections(target->beforeDoc, target->afterDoc)) {
    sections.push_back({{"section", s},
                        {"live", sectionText(live->document(), s)},
                        {"restored", before.is_object() ? sectionText(before, s) : ""}});
  }
  return adminJson({{"id", target->id}, {"sections", sections}});
}

HttpResponse rollback(AdminContext& ctx) {
  const auto target = editNamed(ctx, ctx.body.value("id", json()));
  if (!target) return adminError(404, "no such edit");
  // An edit made on another content file would bring back parts of that file too.
  if (target->baseDigest != ctx.contentFileDigest) {
    return adminJson({{"error", "that edit was made on another content file"}}, 422);
  }
  // Only the sections that edit changed go back to how they were before it, as a new edit;
  // later edits of other sections stay.
  const auto sections = changedSections(target->beforeDoc, target->afterDoc);
  return editContent(ctx, "rollback of #" + std::to_string(target->id), [&](const Content& live) {
    return restoreSections(live, target->beforeDoc, sections);
  });
}

}  // namespace

std::vector<AdminEndpoint> contentAdminEndpoints() {
  return {
      {"GET", "/admin/api/content", content},
      {"POST", "/admin/api/content", edit},
      {"POST", "/admin/api/content/preview", preview, Needs::Viewer},
      {"GET", "/admin/api/content/rollback", rollbackPreview},
      {"POST", "/admin/api/content/rollback", rollback},
  };
}

}  // namespace lumora::server
