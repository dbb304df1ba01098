/*
 * Stores content edits with the whole document before and after each, and reads them back by id,
 * which serves as their order. Single lookups and after() share one column list and row reader,
 * while recent() selects fewer columns.
 */
#include "storage/content_edits.hpp"

namespace lumora::server {

namespace {

// The column order must match the positions fromRow() reads, and fromRow() the field order of
// ContentEdit.
constexpr const char* kColumns =
    "SELECT id, operator, at, section, base_digest, before_doc, after_doc FROM content_edits ";

ContentEdit fromRow(const Row& r) {
  return {r.integer(0), r.text(1), r.integer(2), r.text(3), r.text(4), r.text(5), r.text(6)};
}

}  // namespace

// The id in the argument is ignored; the database assigns one, which is returned.
std::int64_t ContentEdits::add(const ContentEdit& e) {
  tx_.execute(
      "INSERT INTO content_edits (operator, at, section, base_digest, before_doc, "
      "after_doc) VALUES (?, ?, ?, ?, ?, ?)",
      {e.operatorName, e.atMs, e.section, e.baseDigest, e.beforeDoc, e.afterDoc});
  return tx_.lastInsertId();
}

std::optional<ContentEdit> ContentEdits::find(std::int64_t id) {
  auto row = tx_.queryOne(std::string(kColumns) + "WHERE id = ?", {id});
  if (!row) return std::nullopt;
  return fromRow(*row);
}

std::optional<ContentEdit> ContentEdits::latest() {
  auto row = tx_.queryOne(std::string(kColumns) + "ORDER BY id DESC LIMIT 1");
  if (!row) return std::nullopt;
  return fromRow(*row);
}

// The given id is left out: after(3) starts at 4 or later.
std::vector<ContentEdit> ContentEdits::after(std::int64_t id) {
  std::vector<ContentEdit> edits;
  for (const Row& r : tx_.query(std::string(kColumns) + "WHERE id > ? ORDER BY id", {id}))
    edits.push_back(fromRow(r));
  return edits;
}

std::vector<ContentEdit> ContentEdits::recent(int limit) {
  std::vector<ContentEdit> edits;
  for (const Row& r : tx_.query("SELECT id, operator, at, section FROM content_edits "
                                "ORDER BY id DESC LIMIT ?",
                                {std::int64_t{limit}})) {
    // The digest and both documents stay empty here; use find() for an edit whose documents are
    // needed.
    edits.push_back({r.integer(0), r.text(1), r.integer(2), r.text(3), {}, {}, {}});
  }
  return edits;
}

}  // namespace lumora::server
