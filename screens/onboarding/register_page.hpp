#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "engine/screen.hpp"

namespace lumora::registration {

// What a row of a registration page holds at its right.
enum class Input {
  Field,         // a text field for one entry of reg
  FacebookName,  // the player's Facebook name, not editable
  Gender,        // the radio buttons "male" and "female"
  Birthday,      // day, month and year fields side by side
  Consent,       // a check box followed by its text
};

// One row: a label at the left and its input at the right. `missing` is the alert shown when
// the row is left empty (for the birthday, when any of its three fields is).
struct Row {
  const char* label;
  Input input;
  const char* id;  // the field's reg name, or the check box's id
  std::string Reg::*target = nullptr;
  engine::KeyboardType keyboard = engine::KeyboardType::Default;
  const char* missing = nullptr;
  const char* text = nullptr;          // a check box's text
  std::string Me::*prefill = nullptr;  // what a field opens with the first time
};

struct PageForm {
  int page;  // 1 to 4: the background and the place in the wizard
  std::vector<Row> rows;
  std::string next;  // the screen that follows
};

// Pages 1 to 4 of the registration wizard. Each checks its inputs in row order when "btn_next"
// is released and names the first one missing in an alert; once all are in it goes on. Leaving
// the page copies what was typed into reg and takes the text fields off the screen; they are
// made again, filled from reg, if the page is ever shown once more.
class RegisterPage : public GameScreen {
 public:
  RegisterPage(Game& game, PageForm form) : GameScreen(game), form_(std::move(form)) {}

  void build(engine::Group& view) override;
  void show() override;
  void leave() override;

 private:
  // Builds a row's label and fixed inputs around the row's middle; answers the row's height.
  float buildRow(engine::Group& view, const Row& row);
  void buildFields();
  void checkFieldFunction();
  std::optional<std::string> firstMissing() const;
  bool filled(const char* fieldId) const;
  std::string typed(const char* fieldId) const;
  void store();
  std::string remembered(const std::string& fieldId) const;

  const PageForm form_;
  // The middle of each row, from the top.
  std::vector<float> rowY_;
  // The text fields (and the Facebook name) of the current showing; gone when the page is left.
  engine::WeakRef<engine::Group> fields_;
  // What the fields held when the page was last left.
  std::map<std::string, std::string> remembered_;
};

}  // namespace lumora::registration
