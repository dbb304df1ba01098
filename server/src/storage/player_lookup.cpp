/*
 * Finds players by text, reads and edits their registration fields, and reads and extends their
 * history of changes. kFields ties reading and editing together: registration() selects those
 * columns in that order, and updateRegistration() accepts no other name. Editing writes no history
 * entry by itself; that is a separate call to addChange().
 */
#include "storage/player_lookup.hpp"

#include "storage/like_pattern.hpp"

namespace lumora::server {

namespace {

// The registration form's fields, as register.php takes them.
constexpr const char* kFields[] = {
    "fbname", "fbfirstname", "firstname", "lastname", "gender",   "email", "work", "birthday",
    "phone",  "number",      "moo",       "village",  "building", "soi",   "road", "tambon",
    "amphoe", "province",    "postcode",  "code1",    "code2",    "code3"};

}  // namespace

// The fbid must equal the text as typed, while the other five columns are lowered and matched
// against the pattern. A NULL column simply does not match, and the remaining conditions still
// decide.
std::vector<FoundPlayer> PlayerLookup::search(const std::string& text, int limit) {
  const std::string like = containsPattern(text);
  std::vector<FoundPlayer> found;
  for (const Row& r :
       tx_.query("SELECT fbid, TRIM(COALESCE(firstname, '') || ' ' || COALESCE(lastname, '')), "
                 "COALESCE(fbname, ''), registered_at IS NOT NULL FROM players "
                 "WHERE fbid = ? OR LOWER(fbname) LIKE ? ESCAPE '\\' "
                 "OR LOWER(firstname) LIKE ? ESCAPE '\\' OR LOWER(lastname) LIKE ? ESCAPE '\\' "
                 "OR LOWER(email) LIKE ? ESCAPE '\\' OR LOWER(phone) LIKE ? ESCAPE '\\' "
                 "ORDER BY seq LIMIT ?",
                 {text, like, like, like, like, like, std::int64_t{limit}})) {
    std::string name = r.text(1).empty() ? r.text(2) : r.text(1);
    found.push_back({r.text(0), std::move(name), r.integer(3) != 0});
  }
  return found;
}

// A player with a row but no registration is answered too, with empty texts for the columns that
// are NULL; nullopt means there is no row.
std::optional<RegistrationFields> PlayerLookup::registration(const std::string& fbid) {
  std::string sql = "SELECT ";
  for (const char* field : kFields) {
    sql += std::string("COALESCE(") + field + ", ''), ";
  }
  // Each field above leaves a trailing comma, so one more expression has to close the list. Its
  // value is not read.
  sql += "registered_at IS NOT NULL FROM players WHERE fbid = ?";
  auto row = tx_.queryOne(sql, {fbid});
  if (!row) return std::nullopt;
  RegistrationFields fields;
  std::size_t i = 0;
  for (const char* field : kFields) {
    // The column index advances with kFields, the same list that built the SELECT.
    fields.emplace_back(field, row->text(i++));
  }
  return fields;
}

bool PlayerLookup::updateRegistration(const std::string& fbid, const RegistrationFields& fields) {
  // An UPDATE needs at least one column to set, so an empty list only answers whether the player
  // exists.
  if (fields.empty())
    return tx_.queryOne("SELECT 1 FROM players WHERE fbid = ?", {fbid}).has_value();
  std::string sql = "UPDATE players SET ";
  std::vector<Value> values;
  for (const auto& [name, value] : fields) {
    // The column name comes from kFields and the caller's value is bound. One unknown name ends
    // the call before anything is written, even if earlier names were good.
    const char* column = nullptr;
    for (const char* field : kFields)
      if (name == field) column = field;
    if (!column) return false;  // never a name of the caller's in the SQL text
    if (!values.empty()) sql += ", ";
    sql += std::string(column) + " = ?";
    values.emplace_back(value);
  }
  // The WHERE placeholder follows those of SET, so the id is bound last.
  values.emplace_back(fbid);
  return tx_.execute(sql + " WHERE fbid = ?", values) == 1;
}

std::vector<PlayerChange> PlayerLookup::changes(const std::string& fbid, int limit) {
  std::vector<PlayerChange> out;
  // The order is by id, not by the recorded time, so entries with equal times still have a fixed
  // order.
  for (const Row& r : tx_.query("SELECT at, who, what FROM player_changes WHERE fbid = ? "
                                "ORDER BY id DESC LIMIT ?",
                                {fbid, std::int64_t{limit}})) {
    out.push_back({r.integer(0), r.text(1), r.text(2)});
  }
  return out;
}

void PlayerLookup::addChange(const std::string& fbid, std::int64_t nowMs, const std::string& who,
                             const std::string& what) {
  tx_.executeQueued("INSERT INTO player_changes (fbid, at, who, what) VALUES (?, ?, ?, ?)",
                    {fbid, nowMs, who, what});
}

}  // namespace lumora::server
