// Every endpoint of the tables, as a stranger, another player and a careless or hostile client
// would call it. The endpoints come from the tables themselves, so one added later is covered too.
#include <map>
#include <random>
#include <set>

#include "endpoints/endpoints.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

const std::string aFriend = "100000000000004";  // a friend of the demo player who plays

std::string percentEncoded(const std::string& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A value each parameter accepts for the demo player, who runs in province 4, so that only the
// one fuzzed parameter is wrong and the rule behind it is reached.
std::string plausible(const ParamSpec& spec) {
  static const std::map<std::string, std::string> byName = {
      {"provinceid", "4"},     {"missionid", "4"},         {"toolid", "2"},
      {"gender", "female"},    {"email", "a@example.org"}, {"birthday", "99-5-01"},
      {"phone", "0812345678"}, {"postcode", "10900"},      {"stype", "knowledge"},
  };
  if (auto it = byName.find(spec.name); it != byName.end()) return it->second;
  switch (spec.kind) {
    case ParamKind::FacebookId:
      return spec.name == "fbid" ? player : aFriend;
    case ParamKind::Whole:
      return std::to_string(spec.min);
    case ParamKind::IdList:
      return aFriend;
    case ParamKind::Text:
      break;
  }
  return "x";
}

// Values no parameter should turn into a 500: (label, raw value before encoding).
const std::vector<std::pair<std::string, std::string>>& fuzzedValues() {
  static const std::vector<std::pair<std::string, std::string>> values = {
      {"empty", ""},
      {"huge", std::string(3000, '9')},
      {"huge text", std::string(3000, 'a')},
      {"not a number", "abc"},
      {"negative", "-1"},
      {"below the smallest integer", "-9223372036854775809"},
      {"above the largest integer", "99999999999999999999"},
      {"fraction", "1.5"},
      {"exponent", "1e3"},
      {"padded", " 1 "},
      {"Thai", "ภาษาไทย"},
      {"emoji", "\xF0\x9F\x8F\x83"},
      {"control characters", std::string("\0\x01\n\r\t\x7f", 6)},
      {"invalid UTF-8", "\xC3\x28\xFF"},
      {"SQL", "1' OR '1'='1'; DROP TABLE players; --"},
      {"ids with junk", "100000000000004,,x,-1"},
      {"many ids",
       [] {
         std::string ids;
         for (int i = 0; i < 200; ++i)
           ids += (i ? "," : "") + std::to_string(100000000000000 + i);
         return ids;
       }()},
  };
  return values;
}

std::vector<std::string> endpointNames() {
  std::vector<std::string> names;
  for (const Endpoint& endpoint : gameEndpoints(sharedContent()))
    names.push_back(endpoint.name);
  return names;
}

class EndpointSafetyTest : public ServerTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    for (const Endpoint& e : gameEndpoints(sharedContent())) {
      if (e.name == GetParam()) {
        method_ = e.method;
        caller_ = e.caller;
        specs_ = e.params;
      }
    }
    if (caller_ == Caller::NamedPlayer) specs_.insert(specs_.begin(), fbidParam());
  }

  // The request with its fields as given, each already encoded, the way the app sends it:
  // a query for GET, a form body for POST.
  Reply send(const std::vector<std::string>& fields, const std::string& token,
             bool wrongMethod = false) const {
    std::string form;
    for (const std::string& field : fields)
      form += "&" + field;
    const bool post = (method_ == HttpMethod::Post) != wrongMethod;
    const std::string target = "/" + GetParam() + "?force";
    return post ? httpPost(port(), target, form.empty() ? form : form.substr(1), token)
                : httpGet(port(), target + form, token);
  }
  std::vector<std::string> plausibleFields(const std::string& fbid = player) const {
    std::vector<std::string> fields;
    for (const ParamSpec& spec : specs_)
      fields.push_back(spec.name + "=" + (spec.name == "fbid" ? fbid : plausible(spec)));
    return fields;
  }
  // No reply is a 500, and errors are JSON naming what went wrong.
  void expectAnswered(const Reply& r, const std::set<int>& allowed, const std::string& what) const {
    EXPECT_TRUE(allowed.count(r.status)) << what << ": " << r.status << " " << r.body;
    if (r.status != 200) {
      const auto j = nlohmann::json::parse(r.body, nullptr, false);
      EXPECT_TRUE(j.is_object() && j.value("status", "") == "false" && j.contains("error"))
          << what << ": " << r.body;
    }
  }

  HttpMethod method_ = HttpMethod::Get;
  Caller caller_ = Caller::NamedPlayer;
  std::vector<ParamSpec> specs_;
};

TEST_P(EndpointSafetyTest, RefusesAStrangerAndAnotherPlayersToken) {
  const auto fields = plausibleFields();
  EXPECT_EQ(send(fields, "").status, 401) << "no token";
  EXPECT_EQ(send(fields, "not-a-token-we-issued").status, 401) << "an unknown token";
  if (caller_ == Caller::NamedPlayer) {
    EXPECT_EQ(send(fields, login(aFriend)).status, 401) << "a friend's token";
    EXPECT_EQ(send(fields, login(newcomer)).status, 401) << "a newcomer's token";
  }
  // Not even a malformed request tells a stranger more than 401.
  EXPECT_EQ(send({"fbid=abc", "%zz"}, "").status, 401);
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM players WHERE fbid = 'abc'"), 0);
}

TEST_P(EndpointSafetyTest, TheOtherMethodIs405) {
  EXPECT_EQ(send(plausibleFields(), login(player), true).status, 405);
}

TEST_P(EndpointSafetyTest, FuzzedParametersNeverAnswer500) {
  const std::string token = login(player);
  // Whatever the player's state: mid-run, signed in only, finished.
  for (const char* who : {player, newcomer, finisher})
    expectAnswered(send(plausibleFields(who), login(who)), {200, 400}, who);

  for (std::size_t i = 0; i < specs_.size(); ++i) {
    const std::string& name = specs_[i].name;
    // fbid's faults may also be "another player".
    const std::set<int> allowed =
        name == "fbid" ? std::set<int>{200, 400, 401} : std::set<int>{200, 400};
    std::vector<std::string> fields = plausibleFields();
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i));
    expectAnswered(send(fields, token), allowed, name + " missing");
    fields.push_back(name);
    expectAnswered(send(fields, token), allowed, name + " with no '='");
    for (const auto& [label, value] : fuzzedValues()) {
      fields.back() = name + "=" + percentEncoded(value);
      expectAnswered(send(fields, token), allowed, name + " " + label);
    }
    // A repeated key, the odd value first and last.
    fields.back() = name + "=abc";
    fields.push_back(name + "=" + plausible(specs_[i]));
    expectAnswered(send(fields, token), allowed, name + " repeated");
    std::swap(fields[fields.size() - 1], fields[fields.size() - 2]);
    expectAnswered(send(fields, token), allowed, name + " repeated, odd value last");
  }

  // Whole requests of random bytes, percent-encoded or raw, after a plausible start.
  std::mt19937 random(seed);
  const std::string alphabet = "&=%+;,.0123456789abcfxzABZ-_";
  for (int round = 0; round < 30; ++round) {
    std::vector<std::string> fields = plausibleFields();
    std::string junk;
    const int length = static_cast<int>(random() % 60);
    for (int k = 0; k < length; ++k) {
      junk += random() % 4 ? std::string(1, alphabet[random() % alphabet.size()])
                           : percentEncoded(std::string(1, static_cast<char>(random() % 256)));
    }
    fields.push_back(junk);
    expectAnswered(send(fields, token), {200, 400}, "junk " + junk);
  }
  // Still serving.
  EXPECT_EQ(call("check-member.php", player)["status"], "true");
}

INSTANTIATE_TEST_SUITE_P(Every, EndpointSafetyTest, ::testing::ValuesIn(endpointNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(EndpointTablesTest, NameEachEndpointOnce) {
  const auto names = endpointNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_GE(names.size(), 30u);
}

}  // namespace
}  // namespace lumora::server::testing
