/*
 * Holds the SQLite schema as a list of numbered SQL steps, from 1 to 12, each building on the
 * tables the earlier ones left. Step 1 makes the base tables; later steps add columns, indexes and
 * tables, replace what no longer fits and fill new columns from stored rows. The storage code
 * depends on the result: Prizes::mark needs fbid as the key of prizes for its ON CONFLICT, and the
 * players_rank indexes have the sort order Rankings::top asks for.
 */
#include "storage/sqlite_migrations.hpp"

namespace lumora::server {

// The steps work only in rising order and once each: they have no IF NOT EXISTS, so a second run
// of a CREATE or ADD COLUMN fails. Step 4 drops and remakes the players_finished index of step 1,
// step 8 drops the triggers of step 6, and step 11 extends operators and prizes from step 6.
// players_finished names both an index and a trigger; DROP TRIGGER in step 8 takes only the
// trigger, and the index of step 4 stays. Step 12 holds only an SQL comment, so it changes no
// table but still takes up its number.
const std::vector<Migration>& sqliteMigrations() {
  // Steps that meet stored rows have to leave them valid. SQLite adds a NOT NULL column only with
  // a default that is not NULL, hence 'admin' and 0 in step 11. Step 5 sums earlier donations:
  // players with 3 and 4 give campaign.donated 7, and an empty table gives 0 through COALESCE,
  // where a bare SUM would give NULL and break NOT NULL. Step 7 leaves finish_due NULL on older
  // runs, and players_undue finds those still going. Step 11 gives an already closed campaign the
  // time of the migration, whole seconds times 1000, as its closing moment in milliseconds.
  static const std::vector<Migration> migrations = {
      {1, R"sql(
-- The Facebook stand-in's own world: accounts, friendships, page likes, tokens (hashed).
CREATE TABLE fb_users (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  first_name TEXT NOT NULL,
  email TEXT NOT NULL
);
CREATE TABLE fb_friendships (
  user_id TEXT NOT NULL,
  friend_id TEXT NOT NULL,
  PRIMARY KEY (user_id, friend_id)
);
CREATE TABLE fb_likes (
  user_id TEXT NOT NULL,
  page_id TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, page_id)
);
CREATE TABLE fb_tokens (
  token_hash TEXT PRIMARY KEY,
  user_id TEXT NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE TABLE fb_dialogs (
  id INTEGER PRIMARY KEY,
  user_id TEXT NOT NULL,
  kind TEXT NOT NULL,
  created_at INTEGER NOT NULL
);

-- Token checks against an outside Facebook service, kept for a while.
CREATE TABLE token_checks (
  token_hash TEXT PRIMARY KEY,
  fbid TEXT NOT NULL,
  checked_at INTEGER NOT NULL
);

-- The game.
CREATE TABLE players (
  seq INTEGER PRIMARY KEY,
  fbid TEXT NOT NULL UNIQUE,
  created_at INTEGER NOT NULL,
  registered_at INTEGER,
  fbname TEXT, fbfirstname TEXT, firstname TEXT, lastname TEXT, gender TEXT, email TEXT,
  work TEXT, birthday TEXT, phone TEXT, number TEXT, moo TEXT, village TEXT, building TEXT,
  soi TEXT, road TEXT, tambon TEXT, amphoe TEXT, province TEXT, postcode TEXT,
  code1 TEXT, code2 TEXT, code3 TEXT,
  chaid INTEGER,
  zoneid INTEGER,
  coins INTEGER NOT NULL DEFAULT 0 CHECK (coins >= 0),
  sound TEXT NOT NULL DEFAULT 'true',
  daily_day INTEGER NOT NULL DEFAULT -1,
  daily_count INTEGER NOT NULL DEFAULT 0,
  run_started_at INTEGER,
  run_updated_at INTEGER,
  water REAL NOT NULL DEFAULT 100,
  kilometer REAL NOT NULL DEFAULT 0,
  stretch INTEGER NOT NULL DEFAULT 0,
  stretch_km REAL NOT NULL DEFAULT 0,
  boost_kmh INTEGER NOT NULL DEFAULT 0,
  boost_hours REAL NOT NULL DEFAULT 0,
  blink_hours REAL NOT NULL DEFAULT 0,
  blink_seq INTEGER NOT NULL DEFAULT 0,
  finished_at INTEGER,
  donated INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX players_finished ON players (finished_at);

CREATE TABLE friend_sync (
  fbid TEXT PRIMARY KEY,
  day INTEGER NOT NULL
);
CREATE TABLE friends (
  fbid TEXT NOT NULL,
  friend_id TEXT NOT NULL,
  PRIMARY KEY (fbid, friend_id)
);
CREATE TABLE player_tools (
  fbid TEXT NOT NULL,
  toolid INTEGER NOT NULL,
  num INTEGER NOT NULL CHECK (num >= 0),
  PRIMARY KEY (fbid, toolid)
);
-- One row for each reward of a province that can be had once (check-in, quizzes, shares).
CREATE TABLE claims (
  fbid TEXT NOT NULL,
  kind TEXT NOT NULL,
  provinceid INTEGER NOT NULL,
  claimed_at INTEGER NOT NULL,
  PRIMARY KEY (fbid, kind, provinceid)
);
CREATE TABLE shares (
  id INTEGER PRIMARY KEY,
  fbid TEXT NOT NULL,
  provinceid INTEGER NOT NULL,
  stype TEXT NOT NULL,
  questionid TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE invites (
  fbid TEXT NOT NULL,
  invited_id TEXT NOT NULL,
  day INTEGER NOT NULL,
  PRIMARY KEY (fbid, invited_id)
);
CREATE TABLE water_sent (
  fbid TEXT NOT NULL,
  friend_id TEXT NOT NULL,
  day INTEGER NOT NULL,
  PRIMARY KEY (fbid, friend_id, day)
);
CREATE TABLE notifications (
  id INTEGER PRIMARY KEY,
  fbid TEXT NOT NULL,
  from_id TEXT NOT NULL,
  kind TEXT NOT NULL,
  toolid INTEGER,
  num INTEGER,
  request_id INTEGER,
  created_at INTEGER NOT NULL
);
CREATE INDEX notifications_by_player ON notifications (fbid, id);
-- Operator switches.
CREATE TABLE campaign (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  closed INTEGER NOT NULL DEFAULT 0
);
INSERT INTO campaign (id, closed) VALUES (1, 0);
)sql"},
      {2, R"sql(
-- Expired tokens and old checks are purged in the background; these find them without a scan.
CREATE INDEX fb_tokens_expiry ON fb_tokens (expires_at);
CREATE INDEX token_checks_age ON token_checks (checked_at);
)sql"},
      {3, R"sql(
-- A player's request to friends for a tool of a mission; each friend asked gets a notification
-- of kind 2 naming it. One request per player, mission and tool.
CREATE TABLE tool_requests (
  id INTEGER PRIMARY KEY,
  fbid TEXT NOT NULL,
  provinceid INTEGER NOT NULL,
  missionid INTEGER NOT NULL,
  toolid INTEGER NOT NULL,
  num INTEGER NOT NULL CHECK (num > 0),
  created_at INTEGER NOT NULL,
  served_by TEXT,
  served_at INTEGER,
  UNIQUE (fbid, missionid, toolid)
);
)sql"},
      {4, R"sql(
-- A finishing rank never changes once given, so it is stored with the run and looked up.
ALTER TABLE players ADD COLUMN finish_rank INTEGER;
-- Counting the runs that finished before a moment walks this index alone (seq is the rowid).
DROP INDEX players_finished;
CREATE INDEX players_finished ON players (finished_at) WHERE finished_at IS NOT NULL;
-- Runs still going whose players have not called since: the ones close enough to their route's
-- end are picked from the index, without reading the rows of the others.
CREATE INDEX players_going ON players (zoneid, kilometer, run_updated_at)
  WHERE finished_at IS NULL AND run_started_at IS NOT NULL AND registered_at IS NOT NULL;
)sql"},
      {5, R"sql(
-- The rankings read their top and a player's place through these, never the whole table.
CREATE INDEX players_rank_distance ON players (kilometer DESC, registered_at, seq)
  WHERE registered_at IS NOT NULL;
CREATE INDEX players_rank_coins ON players (coins DESC, registered_at, seq)
  WHERE registered_at IS NOT NULL;
CREATE INDEX players_rank_donated ON players (donated DESC, registered_at, seq)
  WHERE registered_at IS NOT NULL;
-- The campaign's total of donated tools, kept as donations come in.
ALTER TABLE campaign ADD COLUMN donated INTEGER NOT NULL DEFAULT 0;
UPDATE campaign SET donated = (SELECT COALESCE(SUM(donated), 0) FROM players);
)sql"},
      {6, R"sql(
-- The operator console: accounts (Argon2id hashes), sessions (kept as digests) and the audit
-- list of what operators did.
CREATE TABLE operators (
  name TEXT PRIMARY KEY,
  password_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE operator_sessions (
  token_hash TEXT PRIMARY KEY,
  operator TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE INDEX operator_sessions_expiry ON operator_sessions (expires_at);
CREATE TABLE audit_log (
  id INTEGER PRIMARY KEY,
  operator TEXT NOT NULL,
  at INTEGER NOT NULL,
  action TEXT NOT NULL,
  detail TEXT NOT NULL
);
-- Every accepted content edit, with the whole document before and after it. base_digest names
-- the content file the edit was made on, so that a new file wins over older edits.
CREATE TABLE content_edits (
  id INTEGER PRIMARY KEY,
  operator TEXT NOT NULL,
  at INTEGER NOT NULL,
  section TEXT NOT NULL,
  base_digest TEXT NOT NULL,
  before_doc TEXT NOT NULL,
  after_doc TEXT NOT NULL
);
-- A finisher's prize on its way by post.
CREATE TABLE prizes (
  fbid TEXT PRIMARY KEY,
  exported_at INTEGER,
  sent_at INTEGER,
  sent_rank INTEGER,
  received_at INTEGER
);
-- Each donation, for the charts by tool and by day.
CREATE TABLE donations (
  id INTEGER PRIMARY KEY,
  fbid TEXT NOT NULL,
  toolid INTEGER NOT NULL,
  num INTEGER NOT NULL,
  at INTEGER NOT NULL
);
-- What changed in a player's record, and who changed it: the game's own changes are written
-- here by the triggers below, an operator's by the console.
CREATE TABLE player_changes (
  id INTEGER PRIMARY KEY,
  fbid TEXT NOT NULL,
  at INTEGER NOT NULL,
  who TEXT NOT NULL,
  what TEXT NOT NULL
);
CREATE INDEX player_changes_by_player ON player_changes (fbid, id);
CREATE TRIGGER players_registered AFTER UPDATE OF registered_at ON players
  WHEN OLD.registered_at IS NULL AND NEW.registered_at IS NOT NULL
  BEGIN INSERT INTO player_changes (fbid, at, who, what)
    VALUES (NEW.fbid, NEW.registered_at, 'game', 'registered'); END;
CREATE TRIGGER players_registered_new AFTER INSERT ON players
  WHEN NEW.registered_at IS NOT NULL
  BEGIN INSERT INTO player_changes (fbid, at, who, what)
    VALUES (NEW.fbid, NEW.registered_at, 'game', 'registered'); END;
CREATE TRIGGER players_coins AFTER UPDATE OF coins ON players
  WHEN OLD.coins <> NEW.coins
  BEGIN INSERT INTO player_changes (fbid, at, who, what)
    VALUES (NEW.fbid, CAST(strftime('%s', 'now') AS INTEGER) * 1000, 'game',
            'coins ' || OLD.coins || ' -> ' || NEW.coins); END;
CREATE TRIGGER players_character AFTER UPDATE OF chaid ON players
  WHEN OLD.chaid IS NOT NEW.chaid
  BEGIN INSERT INTO player_changes (fbid, at, who, what)
    VALUES (NEW.fbid, CAST(strftime('%s', 'now') AS INTEGER) * 1000, 'game',
            'runner ' || COALESCE(NEW.chaid, '-')); END;
CREATE TRIGGER players_zone AFTER UPDATE OF zoneid ON players
  WHEN OLD.zoneid IS NOT NEW.zoneid
  BEGIN INSERT INTO player_changes (fbid, at, who, what)
    VALUES (NEW.fbid, CAST(strftime('%s', 'now') AS INTEGER) * 1000, 'game',
            'zone ' || COALESCE(NEW.zoneid, '-')); END;
CREATE TRIGGER players_finished AFTER UPDATE OF finished_at ON players
  WHEN OLD.finished_at IS NULL AND NEW.finished_at IS NOT NULL
  BEGIN INSERT INTO player_changes (fbid, at, who, what)
    VALUES (NEW.fbid, NEW.finished_at, 'game', 'finished the run'); END;
CREATE TRIGGER player_tools_added AFTER INSERT ON player_tools
  BEGIN INSERT INTO player_changes (fbid, at, who, what)
    VALUES (NEW.fbid, CAST(strftime('%s', 'now') AS INTEGER) * 1000, 'game',
            'tool ' || NEW.toolid || ': 0 -> ' || NEW.num); END;
CREATE TRIGGER player_tools_changed AFTER UPDATE OF num ON player_tools
  WHEN OLD.num <> NEW.num
  BEGIN INSERT INTO player_changes (fbid, at, who, what)
    VALUES (NEW.fbid, CAST(strftime('%s', 'now') AS INTEGER) * 1000, 'game',
            'tool ' || NEW.toolid || ': ' || OLD.num || ' -> ' || NEW.num); END;
CREATE TRIGGER player_tools_removed AFTER DELETE ON player_tools
  BEGIN INSERT INTO player_changes (fbid, at, who, what)
    VALUES (OLD.fbid, CAST(strftime('%s', 'now') AS INTEGER) * 1000, 'game',
            'tool ' || OLD.toolid || ': ' || OLD.num || ' -> 0'); END;
)sql"},
      {7, R"sql(
-- The moment a run still going finishes if its player does not call before: kept with the run,
-- since nothing but time moves it, so that a finishing rank counts the runs before it through
-- this order instead of running each of them on. Runs stored before are run on when counted.
ALTER TABLE players ADD COLUMN finish_due INTEGER;
CREATE INDEX players_finish_order ON players ((COALESCE(finished_at, finish_due)), seq);
CREATE INDEX players_ranked_order ON players ((COALESCE(finished_at, finish_due)), seq, finish_rank)
  WHERE finish_rank IS NOT NULL;
CREATE INDEX players_undue ON players (zoneid, kilometer, run_updated_at)
  WHERE finished_at IS NULL AND finish_due IS NULL AND run_started_at IS NOT NULL
    AND registered_at IS NOT NULL;
)sql"},
      {8, R"sql(
-- The game's changes of a player's record are written by the storage calls that make them, at
-- the request's time, instead of by triggers on the database's clock.
DROP TRIGGER players_registered;
DROP TRIGGER players_registered_new;
DROP TRIGGER players_coins;
DROP TRIGGER players_character;
DROP TRIGGER players_zone;
DROP TRIGGER players_finished;
DROP TRIGGER player_tools_added;
DROP TRIGGER player_tools_changed;
DROP TRIGGER player_tools_removed;
)sql"},
      {9, R"sql(
-- The first answer to each write marked with an Idempotency-Key, for repeats of that write.
CREATE TABLE kept_replies (
  id INTEGER PRIMARY KEY,
  fbid TEXT NOT NULL,
  idempotency_key TEXT NOT NULL,
  request TEXT NOT NULL,
  status INTEGER NOT NULL,
  content_type TEXT NOT NULL,
  body TEXT NOT NULL,
  kept_at INTEGER NOT NULL,
  UNIQUE (fbid, idempotency_key)
);
CREATE INDEX kept_replies_age ON kept_replies (kept_at);
)sql"},
      {10, R"sql(
-- The campaign's donation total in parts, each donation adding to the part its player's id
-- picks: donations of different players seldom meet on one row. The total is campaign.donated,
-- what was counted before the parts, plus every part.
CREATE TABLE donation_parts (
  part INTEGER PRIMARY KEY,
  donated INTEGER NOT NULL
);
)sql"},
      {11, R"sql(
-- Operators have a role (those made before keep every right) and may be disabled; a rank that
-- changed after its prize was sent is marked resolved once an operator has dealt with it.
ALTER TABLE operators ADD COLUMN role TEXT NOT NULL DEFAULT 'admin';
ALTER TABLE operators ADD COLUMN disabled INTEGER NOT NULL DEFAULT 0;
ALTER TABLE prizes ADD COLUMN rank_resolved_at INTEGER;
-- When an operator closed the campaign: runs stand still from then until it reopens.
ALTER TABLE campaign ADD COLUMN closed_at INTEGER;
UPDATE campaign SET closed_at = CAST(strftime('%s', 'now') AS INTEGER) * 1000 WHERE closed = 1;
-- The time scale the stored runs' finishing moments were foreseen at.
ALTER TABLE campaign ADD COLUMN time_scale REAL;
)sql"},
      {12, R"sql(
-- (PostgreSQL's servers mark here which transaction last changed a player's ranking; one SQLite
-- server learns of its changes from its own commits.)
)sql"},
  };
  // The list is built on the first call, which C++ makes safe for several threads at once, and the
  // reference stays good until static objects are destroyed at exit. When changing an index in it,
  // keep its queries in step: SQLite uses a partial index only if the query's WHERE implies the
  // index's own, so a ranking query without registered_at IS NOT NULL cannot use the players_rank
  // indexes, and players_finish_order serves only queries that write the same
  // COALESCE(finished_at, finish_due).
  return migrations;
}

}  // namespace lumora::server
