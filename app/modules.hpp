#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace lumora {

// The operations that modules offer one another through the Game context. Each screen, bar
// and panel implements its own and registers it while it exists.

class HomeOps {
 public:
  virtual ~HomeOps() = default;
  virtual void disableButton() = 0;
  virtual void enableButton() = 0;
  virtual void checkMember() = 0;
  virtual void loadEndGame() = 0;
};

class PlayGameOps {
 public:
  virtual ~PlayGameOps() = default;
  virtual void updateAnimate() = 0;
  virtual void updateCoin() = 0;
  virtual void disableButton() = 0;
  virtual void enableButton() = 0;
};

class HeadGameOps {
 public:
  virtual ~HeadGameOps() = default;
  virtual void updateSpeed() = 0;
  virtual void updateWater() = 0;
};

class MenuGameOps {
 public:
  virtual ~MenuGameOps() = default;
  virtual void disableButton() = 0;
  virtual void enableButton() = 0;
  virtual void remove() = 0;
};

class StatusBarOps {
 public:
  virtual ~StatusBarOps() = default;
  virtual void disableButton() = 0;
  virtual void disableButton2() = 0;
  virtual void enableButton() = 0;
  virtual void disablethumb() = 0;
  virtual void enablethumb() = 0;
  virtual void remove() = 0;
};

class ViewFriendOps {
 public:
  virtual ~ViewFriendOps() = default;
  virtual void updateCoin() = 0;
};

// The tool of a mission that friends are asked for: what the friend selection panel shows and
// sends.
struct ToolAsk {
  std::string missionid;
  std::string toolid;
  std::string name;
  std::string pic;  // under HOST
};

// The missions panel, as the friend selection panel it opened answers it.
class MissionOps {
 public:
  virtual ~MissionOps() = default;
  virtual void enableButton() = 0;
  // Friends were asked for the tool of the row chosen last.
  virtual void sendSuccess() = 0;
};

// The friend selection panel, opened for one tool of a mission.
class SelectFriendOps {
 public:
  virtual ~SelectFriendOps() = default;
  virtual void setupfriend(const ToolAsk& ask) = 0;
};

// One quiz record of load-quiz.php, decoded once. Its texts are as the server wrote them, with
// their line-break marks.
struct Quiz {
  std::string questionid, question, answer1, answer2, title, detail, pic, link;
  bool share = false;  // sharing the card still earns coins
  bool quiz = false;   // the card's quiz may still be answered
};
// The royal project card and its quiz are handed the same record, so a flag that one of them
// clears is seen by the other.
using QuizRecord = std::shared_ptr<Quiz>;

// A quiz panel (slogan, royal project card and quiz, knowledge card), handed its record.
class QuizOps {
 public:
  virtual ~QuizOps() = default;
  virtual void setQuiz(QuizRecord record) = 0;
};

}  // namespace lumora
