/*
 * Turns the JSON content text into a Content object, or refuses it with a ContentError at the
 * first rule it breaks. The file's text goes from load to parse, and the JSON from there to
 * fromDocument, which runs one parser per section in a fixed order, because later sections look up
 * the tool ids, knowledge cards and provinces that earlier ones produced. The parsers share small
 * readers that fetch a member, check its type and range, and name the offending place in the
 * message. The lookups at the end only read the finished object, and those by id answer null when
 * nothing matches.
 */
#include "content/content.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace lumora::server {

using nlohmann::json;

namespace {

constexpr const char* kSloganGap = "......";

// Puts the place before the complaint, as in "content: tools[2] (id 5): repeats an id". It does
// not return, so code after a failed check may rely on the check having passed without an else.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw ContentError("content: " + where + ": " + what);
}

// Answers a reference into the caller's document, not a copy, so it holds only while that document
// lives. The object test comes first because find on a list or a number just answers end(), which
// would be reported as a missing key.
const json& member(const json& object, const std::string& where, const char* key) {
  if (!object.is_object()) fail(where, "is not an object");
  auto it = object.find(key);
  if (it == object.end()) fail(where, std::string("lacks \"") + key + "\"");
  return *it;
}

std::string text(const json& object, const std::string& where, const char* key) {
  const json& v = member(object, where, key);
  // The type test must stay first: get_ref throws the library's own type error on anything but a
  // string, not a ContentError that names the place.
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
    fail(where, std::string("\"") + key + "\" must be a non-empty text");
  }
  return v.get<std::string>();
}

// Both bounds are inclusive. The comparison is made in long long, before the value is narrowed to
// int: 4294967297 would narrow to 1 and pass a range of 1 to 99. A number written as 2.0 counts as
// a fraction in the JSON library and is refused.
int whole(const json& object, const std::string& where, const char* key, int min, int max) {
  const json& v = member(object, where, key);
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max) {
    fail(where, std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) +
                    " to " + std::to_string(max));
  }
  return v.get<int>();
}

double positive(const json& object, const std::string& where, const char* key) {
  const json& v = member(object, where, key);
  if (!v.is_number() || v.get<double>() <= 0) {
    fail(where, std::string("\"") + key + "\" must be a positive number");
  }
  return v.get<double>();
}

TwoAnswerQuiz parseQuiz(const json& j, const std::string& where) {
  TwoAnswerQuiz q;
  q.question = text(j, where, "question");
  q.answer1 = text(j, where, "answer1");
  q.answer2 = text(j, where, "answer2");
  q.right = whole(j, where, "right", 1, 2);
  if (q.answer1 == q.answer2) fail(where, "the two answers must differ");
  return q;
}

// The slogan is shown with its missing word left out, marked by one gap.
TwoAnswerQuiz parseSlogan(const json& j, const std::string& where) {
  TwoAnswerQuiz q = parseQuiz(j, where);
  // The second search starts one character after the first match, so overlapping runs count as a
  // second gap. Exactly six dots pass; seven match at both the first and the second dot and are
  // refused, so a full stop cannot follow the gap directly.
  const std::size_t gap = q.question.find(kSloganGap);
  if (gap == std::string::npos || q.question.find(kSloganGap, gap + 1) != std::string::npos) {
    fail(where,
         std::string("\"question\" must mark the missing word with one \"") + kSloganGap + "\"");
  }
  for (const std::string* answer : {&q.answer1, &q.answer2}) {
    if (answer->find('.') != std::string::npos) fail(where, "an answer must be the word alone");
  }
  return q;
}

bool isWebAddress(const std::string& s) {
  // rfind with position 0 can match only at the start, so this is a prefix test. It looks at the
  // scheme alone and is case-sensitive.
  return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

bool isSafePicturePath(const std::string& s) {
  if (s.empty() || s.front() == '/' || s.find("..") != std::string::npos) return false;
  // The length is tested before substr because size() - 4 would wrap around on a shorter string
  // and make substr throw. Five is the least that leaves one character before ".png".
  if (s.size() < 5 || s.substr(s.size() - 4) != ".png") return false;
  // The parameter is unsigned char because isalnum is undefined for negative values, which the
  // bytes of non-ASCII text can have where char is signed.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '/' || c == '_' || c == '-' || c == '.';
  });
}

// The message a notification of each kind shows after its sender's name: "1" water a friend
// sent, "2" a friend's request for tools, "3" tools a friend sent. A message may name the count
// as {num} and, for the tool kinds, the tool as {tool}.
std::map<std::string, std::string> parseNotices(const json& root) {
  const json& notices = member(root, "the file", "notices");
  // Exactly three entries here, together with the loop below demanding "1", "2" and "3", means no
  // other kind can be present.
  if (!notices.is_object() || notices.size() != 3) fail("notices", "must give kinds 1, 2 and 3");
  std::map<std::string, std::string> out;
  for (const char* kind : {"1", "2", "3"}) {
    const std::string where = std::string("notices[\"") + kind + "\"]";
    std::string message = text(notices, "notices", kind);
    // Visits each "{" in turn, and each must open {num} or {tool}. A message therefore cannot show
    // a plain "{", and a misspelt {nun} stops the load instead of reaching a player. Near the end
    // of the message compare works on the shorter rest and simply does not match.
    for (std::size_t at = message.find('{'); at != std::string::npos;
         at = message.find('{', at + 1)) {
      const bool num = message.compare(at, 5, "{num}") == 0;
      const bool tool = message.compare(at, 6, "{tool}") == 0;
      if (!num && !tool) fail(where, "names no {num} or {tool} at a \"{\"");
      if (tool && std::string(kind) == "1") fail(where, "water names no tool");
    }
    out[kind] = std::move(message);
  }
  return out;
}

// The daily series gives its prizes in order, so a weight would mean nothing there.
enum class Weighed { Yes, No };

// The app shows a shop slot by its place in its kind's catalogue ("n_kind", n counting from 1
// across pages) and a bag slot of a tool below 16 by its id ("id_kind"), so the two must agree:
// a tool below 16 stands at the place its id names, or no tool of its kind does.
void checkPictureOrder(const std::vector<Tool>& tools) {
  constexpr int kNamedById = 16;
  std::map<ToolKind, std::vector<int>> places;  // kind -> ids in catalogue order
  for (const Tool& t : tools)
    places[t.kind].push_back(t.id);
  for (const Tool& t : tools) {
    const std::vector<int>& ids = places[t.kind];
    // A place past the end of the catalogue holds no tool, so nothing can clash there. Two tools
    // of one kind with ids 3 and 5 pass, since neither place 3 nor place 5 exists.
    if (t.id >= kNamedById || static_cast<std::size_t>(t.id) > ids.size()) continue;
    // Ids count from 1 and the list from 0. If a kind lists ids 2 and 1 in that order, tool 2
    // finds tool 1 in second place, and both would claim the picture numbered 2, so the content is
    // refused.
    const int there = ids[static_cast<std::size_t>(t.id - 1)];
    if (there != t.id) {
      fail("tools (id " + std::to_string(t.id) + ")",
           "shares the app's picture " + std::to_string(t.id) + "_" +
               std::to_string(static_cast<int>(t.kind)) + " with tool " + std::to_string(there) +
               ", which stands in that place of the catalogue");
    }
  }
}

Prize parsePrize(const json& j, const std::string& where, const std::map<int, bool>& toolIds,
                 Weighed weighed) {
  Prize p;
  // The two sides are equal when both keys are present or both are absent. An entry that is not an
  // object skips this test, as contains would answer false twice; the readers below then report
  // its real trouble.
  if (j.is_object() && j.contains("coins") == j.contains("tool"))
    fail(where, "names either \"coins\" or a \"tool\"");
  if (weighed == Weighed::No && j.contains("weight"))
    fail(where, "\"weight\" has no meaning in a series given in order");
  // For coins toolid keeps its default 0, which is what marks a coin prize. Tool ids start at 1,
  // so the two cases cannot be confused.
  if (j.contains("coins")) {
    p.num = whole(j, where, "coins", 1, 1000000);
  } else {
    p.toolid = whole(j, where, "tool", 1, 99);
    if (!toolIds.count(p.toolid))
      fail(where, "names tool " + std::to_string(p.toolid) + ", which the catalogue lacks");
    p.num = whole(j, where, "num", 1, 100);
  }
  p.weight = j.contains("weight") ? whole(j, where, "weight", 1, 1000) : 1;
  return p;
}

// The refusal below spells this number out in words, so the two must change together.
constexpr std::size_t kMissionTools = 3;
constexpr int kMostRequired = 99;

Mission parseMission(const json& j, const std::string& where, const std::map<int, bool>& toolIds) {
  Mission m;
  const json& tools = member(j, where, "tools");
  if (!tools.is_array() || tools.empty() || tools.size() > kMissionTools)
    fail(where, "\"tools\" must list one to three tools");
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const std::string tw = where + " tools[" + std::to_string(i) + "]";
    MissionTool t;
    t.toolid = whole(tools[i], tw, "tool", 1, 99);
    if (!toolIds.count(t.toolid))
      fail(tw, "names tool " + std::to_string(t.toolid) + ", which the catalogue lacks");
    // Looks in the mission built so far, which holds the entries before this one, so a repeat is
    // caught at its second appearance. Mission::tool answers only the first match, and a second
    // requirement for the same tool would go unseen.
    if (m.tool(t.toolid)) fail(tw, "repeats tool " + std::to_string(t.toolid));
    t.require = whole(tools[i], tw, "require", 1, kMostRequired);
    m.tools.push_back(t);
  }
  // The id is still 0 here; addMissions sets it to the province's id.
  return m;
}

Campaign parseCampaign(const json& root) {
  const json& campaign = member(root, "the file", "campaign");
  auto start = parseTimestamp(text(campaign, "campaign", "start"));
  auto end = parseTimestamp(text(campaign, "campaign", "end"));
  if (!start || !end) fail("campaign", "start and end must read like 2026-01-01T00:00:00+07:00");
  // Equal moments are refused too. Both are already in UTC milliseconds, so a start and an end
  // written with different offsets compare correctly.
  if (*end <= *start) fail("campaign", "ends before it starts");
  const json& open = member(campaign, "campaign", "open");
  if (!open.is_boolean()) fail("campaign", "\"open\" must be true or false");
  return Campaign{*start, *end, open.get<bool>()};
}

std::vector<Tool> parseTools(const json& root) {
  const json& tools = member(root, "the file", "tools");
  if (!tools.is_array() || tools.empty()) fail("tools", "must be a non-empty list");
  std::vector<Tool> out;
  std::set<int> ids;
  for (std::size_t i = 0; i < tools.size(); ++i) {
    std::string where = "tools[" + std::to_string(i) + "]";
    Tool t;
    t.id = whole(tools[i], where, "id", 1, 99);
    where += " (id " + std::to_string(t.id) + ")";
    if (!ids.insert(t.id).second) fail(where, "repeats an id");
    // The range 1 to 2 matches the values of ToolKind, so the cast yields a named kind. A new kind
    // needs both the enum and this bound widened.
    t.kind = static_cast<ToolKind>(whole(tools[i], where, "kind", 1, 2));
    t.name = text(tools[i], where, "name");
    t.price = whole(tools[i], where, "price", 1, 1000000);
    char pic[32];
    // The path is made from the id, not read from the file: tool 7 gets images/special/07.png.
    // With ids up to 99 it takes 21 characters and the closing NUL, which fits the buffer.
    std::snprintf(pic, sizeof pic, "images/special/%02d.png", t.id);
    t.pic = pic;
    // Only items read the boost members; a tool of the other kind keeps both at 0. The step test
    // below leaves 10, 20 and 30 as the possible speeds.
    if (t.kind == ToolKind::Item) {
      t.boostKmh = whole(tools[i], where, "boost_kmh", 10, 30);
      if (t.boostKmh % 10 != 0) fail(where, "\"boost_kmh\" must be a step of 10");
      t.boostHours = positive(tools[i], where, "boost_hours");
    }
    out.push_back(t);
  }
  // Runs after the loop because it needs each kind's whole list, in the order of the file.
  checkPictureOrder(out);
  return out;
}

// Only the presence of a key counts; the parsers ask with count and do not read the bool.
std::map<int, bool> idsOf(const std::vector<Tool>& tools) {
  std::map<int, bool> ids;
  for (const Tool& t : tools)
    ids[t.id] = true;
  return ids;
}

std::vector<Character> parseCharacters(const json& root) {
  // The app has a selection picture and a runner sheet for each of these ids.
  constexpr int kRunners = 11;
  const json& characters = member(root, "the file", "characters");
  if (!characters.is_array() || characters.size() != kRunners)
    fail("characters", "must list the eleven runners");
  std::vector<Character> out;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    std::string where = "characters[" + std::to_string(i) + "]";
    Character ch;
    ch.id = whole(characters[i], where, "id", 1, kRunners);
    where += " (id " + std::to_string(ch.id) + ")";
    // With exactly eleven entries this makes the ids 1 to 11 without gaps or repeats.
    // Content::character depends on it, since it uses id - 1 as the index.
    if (ch.id != static_cast<int>(i) + 1) fail(where, "must come in order of id, from 1");
    ch.name = text(characters[i], where, "name");
    out.push_back(ch);
  }
  return out;
}

std::map<std::string, KnowledgeCard> parseKnowledge(const json& root) {
  std::map<std::string, KnowledgeCard> out;
  // A missing list is let through here, but the content then fails in parseProvinces, where each
  // province must name a card that exists. The test also guards the [] below, which on a const
  // document must not be given an absent key.
  if (!root.contains("knowledge")) return out;
  const json& cards = root["knowledge"];
  if (!cards.is_array()) fail("knowledge", "must be a list");
  for (std::size_t i = 0; i < cards.size(); ++i) {
    std::string where = "knowledge[" + std::to_string(i) + "]";
    KnowledgeCard k;
    k.id = text(cards[i], where, "id");
    where += " (id " + k.id + ")";
    if (out.count(k.id)) fail(where, "repeats an id");
    k.title = text(cards[i], where, "title");
    k.detail = text(cards[i], where, "detail");
    out[k.id] = k;
  }
  return out;
}

RoyalProject parseRoyal(const json& r, const std::string& where, int provinceid) {
  RoyalProject rp;
  rp.name = text(r, where, "name");
  rp.detail = text(r, where, "detail");
  rp.link = text(r, where, "link");
  if (!isWebAddress(rp.link)) fail(where, "\"link\" must be an http or https address");
  char pic[32];
  // Named by the province's id, not by a number of the project's own: the project of province 5
  // shows images/project/05.png.
  std::snprintf(pic, sizeof pic, "images/project/%02d.png", provinceid);
  rp.pic = pic;
  rp.quiz = parseQuiz(member(r, where, "quiz"), where + " quiz");
  return rp;
}

std::map<int, Province> parseProvinces(const json& root,
                                       const std::map<std::string, KnowledgeCard>& knowledge) {
  const json& provinces = member(root, "the file", "provinces");
  if (!provinces.is_array()) fail("provinces", "must be a list");
  std::map<int, Province> out;
  for (std::size_t i = 0; i < provinces.size(); ++i) {
    std::string where = "provinces[" + std::to_string(i) + "]";
    const json& pj = provinces[i];
    Province p;
    p.id = whole(pj, where, "id", 1, 77);
    where += " (id " + std::to_string(p.id) + ")";
    if (out.count(p.id)) fail(where, "repeats an id");
    p.name = text(pj, where, "name");
    // Every province offers its slogan quiz and a knowledge card.
    p.slogan = parseSlogan(member(pj, where, "slogan"), where + " slogan");
    // The royal project is the one optional part of a province. Reading the id above has already
    // shown that pj is an object.
    if (pj.contains("royal")) p.royal = parseRoyal(pj["royal"], where + " royal", p.id);
    p.knowledge = text(pj, where, "knowledge");
    if (!knowledge.count(p.knowledge))
      fail(where, "names knowledge card " + p.knowledge + ", which is missing");
    out[p.id] = p;
  }
  // Ids lie between 1 and 77 and repeats were refused, so 77 entries can only be the full set.
  // addMissions relies on this.
  if (out.size() != 77) fail("provinces", "must hold the 77 provinces, ids 1 to 77");
  return out;
}

// Each province lies on exactly one route, which the province then names as its zone.
std::map<int, Zone> parseZones(const json& root, std::map<int, Province>& provinces) {
  const json& zones = member(root, "the file", "zones");
  if (!zones.is_array() || zones.size() != 5) fail("zones", "must hold the five zones");
  std::map<int, Zone> out;
  // Kept across all zones, so it catches a province on two routes as well as one listed twice on
  // the same route. The set of cards further down starts empty for each zone, so two routes may
  // share a card.
  std::set<int> seen;
  for (std::size_t i = 0; i < zones.size(); ++i) {
    std::string where = "zones[" + std::to_string(i) + "]";
    Zone z;
    z.id = whole(zones[i], where, "id", 1, 5);
    where += " (id " + std::to_string(z.id) + ")";
    if (out.count(z.id)) fail(where, "repeats an id");
    z.name = text(zones[i], where, "name");
    const json& route = member(zones[i], where, "route");
    const json& km = member(zones[i], where, "stretch_km");
    if (!route.is_array() || route.size() < 2)
      fail(where, "\"route\" must list at least two provinces");
    // One is added to the lengths, not taken from the provinces, to keep clear of unsigned
    // wrap-around. A route of 10 provinces needs 9 lengths.
    if (!km.is_array() || km.size() + 1 != route.size()) {
      fail(where, "\"stretch_km\" must hold one length fewer than the route has provinces");
    }
    std::set<std::string> cards;  // a runner meets each knowledge card once on a route
    for (std::size_t k = 0; k < route.size(); ++k) {
      if (!route[k].is_number_integer()) fail(where, "route entries must be province ids");
      const int id = route[k].get<int>();
      auto it = provinces.find(id);
      if (it == provinces.end()) fail(where, "route names unknown province " + std::to_string(id));
      if (!seen.insert(id).second)
        fail(where, "province " + std::to_string(id) + " is on two routes");
      if (!cards.insert(it->second.knowledge).second) {
        fail(where, "province " + std::to_string(id) + " repeats knowledge card " +
                        it->second.knowledge + " on the route");
      }
      // Writes into the caller's map, which is why parseProvinces must have run before and why the
      // map is not const.
      it->second.zone = z.id;
      z.route.push_back(id);
    }
    for (std::size_t k = 0; k < km.size(); ++k) {
      if (!km[k].is_number() || km[k].get<double>() <= 0) {
        fail(where, "stretch_km[" + std::to_string(k) + "] must be a positive number");
      }
      z.stretchKm.push_back(km[k].get<double>());
    }
    out[z.id] = z;
  }
  // Unknown and repeated provinces were refused above, so the count alone proves that each
  // province got its zone.
  if (seen.size() != 77) fail("zones", "the routes must cover all 77 provinces");
  return out;
}

// Every province has its mission, named by the province.
void addMissions(const json& root, const std::map<int, bool>& toolIds,
                 std::map<int, Province>& provinces) {
  const json& missions = member(root, "the file", "missions");
  if (!missions.is_array()) fail("missions", "must be a list");
  std::set<int> withMission;
  for (std::size_t i = 0; i < missions.size(); ++i) {
    std::string where = "missions[" + std::to_string(i) + "]";
    const int id = whole(missions[i], where, "province", 1, 77);
    where += " (province " + std::to_string(id) + ")";
    if (!withMission.insert(id).second) fail(where, "repeats a province");
    // at cannot throw here: the id is from 1 to 77, and parseProvinces has made sure that all of
    // these exist.
    Province& province = provinces.at(id);
    province.mission = parseMission(missions[i], where, toolIds);
    province.mission.id = id;
  }
  // Repeats were refused, so equal counts mean that no province is left without a mission.
  if (withMission.size() != provinces.size())
    fail("missions", "must give each of the 77 provinces its mission");
}

// The surprise prizes are drawn by weight from a list of any length; the daily series gives its
// five in order.
std::vector<Prize> parsePrizes(const json& root, const char* key,
                               const std::map<int, bool>& toolIds, Weighed weighed) {
  const json& list = member(root, "the file", key);
  // The list's shape depends on how it is used, so the two cases have their own checks and
  // messages.
  if (weighed == Weighed::Yes && (!list.is_array() || list.empty()))
    fail(key, "must be a non-empty list");
  if (weighed == Weighed::No && (!list.is_array() || list.size() != 5))
    fail(key, "must hold the five prizes of the series");
  std::vector<Prize> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    out.push_back(
        parsePrize(list[i], std::string(key) + "[" + std::to_string(i) + "]", toolIds, weighed));
  }
  return out;
}

}  // namespace

// The pointer leads into this mission's own list and is lost when the list grows or the mission
// goes away.
const MissionTool* Mission::tool(int toolid) const {
  for (const MissionTool& t : tools) {
    if (t.toolid == toolid) return &t;
  }
  return nullptr;
}

std::optional<std::int64_t> parseTimestamp(const std::string& s) {
  int y, mo, d, h, mi, sec, oh, om;
  char sign;
  // The length check refuses trailing text, which sscanf would ignore, and parts that are written
  // too short. An offset is required: a time ending in "Z" has only 20 characters and gives
  // nullopt.
  if (s.size() != 25 || std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d", &y, &mo, &d, &h,
                                    &mi, &sec, &sign, &oh, &om) != 9) {
    return std::nullopt;
  }
  // The day has only its lower bound tested here; the upper one depends on the month and the leap
  // year and follows below.
  if ((sign != '+' && sign != '-') || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59) {
    return std::nullopt;
  }
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d > kMonthDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
  // Real offsets run from -12:00 to +14:00.
  const int offsetMinutes = (sign == '+' ? 1 : -1) * (oh * 60 + om);
  if (om > 59 || offsetMinutes > 14 * 60 || offsetMinutes < -12 * 60) return std::nullopt;
  // Days from the civil date (proleptic Gregorian).
  const int yy = y - (mo <= 2);
  // An era is 400 years, after which the calendar repeats. Years are counted from March, so
  // January and February belong to the year before and the leap day falls last. Division truncates
  // toward zero, hence the 399 for negative years: January of year 0 gives yy -1 and era -1, not
  // 0.
  const int era = (yy >= 0 ? yy : yy - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(yy - era * 400);
  // Day of the year counted from 1 March as 0. The fraction with 153 adds up the months' lengths
  // of 30 and 31 days: January is month 10 in this count, so 1 January gives 1532 / 5 = 306.
  const unsigned doy =
      (153 * static_cast<unsigned>(mo + (mo > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 days separate 1 March of year 0 from 1 January 1970. For
  // 2026-01-01 era is 5 and doe is 9437, so days is 730485 + 9437 - 719468 = 20454.
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
  const std::int64_t offset = (sign == '+' ? 1 : -1) * (oh * 3600LL + om * 60LL);
  // The offset is subtracted because a clock east of Greenwich runs ahead of UTC. In the example,
  // midnight at +07:00 gives 20454 * 86400 - 25200 = 1767200400 seconds, then 1767200400000
  // milliseconds.
  return ((days * 86400 + h * 3600LL + mi * 60LL + sec) - offset) * 1000;
}

Content Content::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ContentError("content: cannot read " + path);
  std::stringstream buffer;
  // An empty file leaves the buffer empty, and parse then refuses it as not JSON.
  buffer << in.rdbuf();
  return parse(buffer.str());
}

Content Content::parse(const std::string& textIn) {
  json root;
  try {
    root = json::parse(textIn);
  } catch (const json::exception& e) {
    throw ContentError(std::string("content: not JSON: ") + e.what());
  }
  return fromDocument(std::move(root));
}

// The order matters. parseCampaign fails on a root that is not an object, before parseKnowledge
// indexes it. Tools come before missions and prizes, cards before provinces, and provinces before
// the zones and missions that fill them in. A refusal leaves by exception, so no half-built
// Content gets out.
Content Content::fromDocument(nlohmann::json root) {
  Content c;
  c.campaign_ = parseCampaign(root);
  c.notices_ = parseNotices(root);
  c.tools_ = parseTools(root);
  const std::map<int, bool> toolIds = idsOf(c.tools_);
  c.characters_ = parseCharacters(root);
  c.knowledge_ = parseKnowledge(root);
  c.provinces_ = parseProvinces(root, c.knowledge_);
  c.zones_ = parseZones(root, c.provinces_);
  addMissions(root, toolIds, c.provinces_);
  c.blinkPrizes_ = parsePrizes(root, "blink_prizes", toolIds, Weighed::Yes);
  c.dailyPrizes_ = parsePrizes(root, "daily_prizes", toolIds, Weighed::No);
  // Last, because the move empties root and the parsers above still read it. Copies of a Content
  // share this one read-only document.
  c.document_ = std::make_shared<const json>(std::move(root));
  return c;
}

// The pointer lives as long as this Content. A caller that gets its Content from LiveContent must
// hold the shared pointer while using it, as an edit may replace the current one at any time.
const Province* Content::province(int id) const {
  auto it = provinces_.find(id);
  return it == provinces_.end() ? nullptr : &it->second;
}

const Zone* Content::zone(int id) const {
  auto it = zones_.find(id);
  return it == zones_.end() ? nullptr : &it->second;
}

const Tool* Content::tool(int id) const {
  // A plain scan, since the tools stay in the file's order, which the picture check depends on,
  // and ids run no higher than 99.
  for (const Tool& t : tools_) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

const Character* Content::character(int id) const {
  // Refuses ids outside the list before the subtraction, so 0 or a negative id cannot become a
  // huge index.
  if (id < 1 || id > static_cast<int>(characters_.size())) return nullptr;
  return &characters_[static_cast<std::size_t>(id - 1)];
}

const KnowledgeCard* Content::knowledge(const std::string& id) const {
  auto it = knowledge_.find(id);
  return it == knowledge_.end() ? nullptr : &it->second;
}

const std::string& Content::notice(const std::string& kind) const {
  // Static, so that the reference answered for an unknown kind stays valid after the call.
  static const std::string none;
  auto it = notices_.find(kind);
  return it == notices_.end() ? none : it->second;
}

// Answers true only for a path that this content names itself: the coin, a tool or a royal
// project. A well-formed path to some other picture gets false, and nothing is looked up on disk.
bool Content::hasPicture(const std::string& path) const {
  if (!isSafePicturePath(path)) return false;
  if (path == kCoinPicture) return true;
  for (const Tool& t : tools_) {
    if (t.pic == path) return true;
  }
  for (const auto& [id, p] : provinces_) {
    if (p.royal && p.royal->pic == path) return true;
  }
  return false;
}

}  // namespace lumora::server
