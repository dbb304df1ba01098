#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::server {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Campaign {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  bool open = true;
};

struct Zone {
  int id = 0;
  std::string name;
  std::vector<int> route;         // province ids in running order
  std::vector<double> stretchKm;  // stretchKm[i]: from route[i] to route[i + 1]
};

struct TwoAnswerQuiz {
  std::string question;
  std::string answer1;
  std::string answer2;
  int right = 1;
};

struct RoyalProject {
  std::string name;
  std::string detail;
  std::string link;
  std::string pic;
  TwoAnswerQuiz quiz;
};

struct KnowledgeCard {
  std::string id;
  std::string title;
  std::string detail;
};

// One tool of a mission and how many of it the mission needs.
struct MissionTool {
  int toolid = 0;
  int require = 0;
};

// A province's mission: one to three tools, each in a required number. It is named by its
// province's id.
struct Mission {
  int id = 0;
  std::vector<MissionTool> tools;

  const MissionTool* tool(int toolid) const;
};

struct Province {
  int id = 0;
  std::string name;
  int zone = 0;
  std::optional<TwoAnswerQuiz> slogan;
  std::optional<RoyalProject> royal;
  std::string knowledge;  // id of a knowledge card, "" for none
  Mission mission;
};

// A runner the player can pick; the app draws it by its id.
struct Character {
  int id = 0;
  std::string name;
};

enum class ToolKind { DentalCare = 1, Item = 2 };

struct Tool {
  int id = 0;
  ToolKind kind = ToolKind::DentalCare;
  std::string name;
  std::string pic;
  int price = 0;
  int boostKmh = 0;  // items only
  double boostHours = 0;
};

// The picture replies name for a prize of gold coins.
inline constexpr const char* kCoinPicture = "images/coin.png";

// A prize: `num` coins when toolid is 0, else `num` of the tool.
struct Prize {
  int toolid = 0;
  int num = 0;
  int weight = 1;
};

// Everything the game shows that is not a player's state, loaded from the content file and
// checked as a whole before the server starts.
class Content {
 public:
  static Content load(const std::string& path);
  static Content parse(const std::string& text);
  // The same checks on a document already read.
  static Content fromDocument(nlohmann::json document);

  const Campaign& campaign() const { return campaign_; }
  const Province* province(int id) const;
  const Zone* zone(int id) const;
  const Tool* tool(int id) const;
  const Character* character(int id) const;
  const KnowledgeCard* knowledge(const std::string& id) const;
  const std::vector<Tool>& tools() const { return tools_; }
  const std::vector<Prize>& blinkPrizes() const { return blinkPrizes_; }
  const std::vector<Prize>& dailyPrizes() const { return dailyPrizes_; }
  const std::map<int, Province>& provinces() const { return provinces_; }
  const std::map<int, Zone>& zones() const { return zones_; }
  int lastProvinceId() const { return provinces_.empty() ? 0 : provinces_.rbegin()->first; }
  // The pictures the server's replies name, by path.
  bool hasPicture(const std::string& path) const;
  // The message a notification of a kind ("1" to "3") shows after its sender's name, with its
  // {num} and {tool} still to fill; "" for another kind.
  const std::string& notice(const std::string& kind) const;
  // The document it was read from, as the operator console edits it.
  const nlohmann::json& document() const { return *document_; }

 private:
  Campaign campaign_;
  std::map<int, Province> provinces_;
  std::map<int, Zone> zones_;
  std::vector<Tool> tools_;
  std::vector<Character> characters_;
  std::map<std::string, KnowledgeCard> knowledge_;
  std::vector<Prize> blinkPrizes_;
  std::vector<Prize> dailyPrizes_;
  std::map<std::string, std::string> notices_;
  std::shared_ptr<const nlohmann::json> document_;
};

// "2026-01-01T00:00:00+07:00" to milliseconds since the epoch.
std::optional<std::int64_t> parseTimestamp(const std::string& text);

}  // namespace lumora::server
