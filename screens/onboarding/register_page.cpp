/*
 * Builds a registration page from the rows of its form and carries the input to reg. build makes
 * what stays, the labels, toggles and button, and notes each row's middle in rowY_; buildFields
 * sets the text fields at those heights on each showing, so build must have run first. The button
 * goes on only when firstMissing finds nothing. leave copies the fields into remembered_ and reg
 * before removing them, and the next showing fills them from remembered_.
 */
#include "screens/onboarding/register_page.hpp"

#include "screens/onboarding/registration_limits.hpp"

namespace lumora::registration {

namespace {
// Rows run down from above the centre, 34 apart, over the lines the background draws. A row
// whose text takes two lines (a consent) is as tall as it needs.
constexpr float kFirstRowAboveCentre = 85;
constexpr float kRowGap = 34;
constexpr float kLabelX = 12;
constexpr float kInputX = 126;
constexpr float kRightEdge = 310;
constexpr float kFieldW = 180;
// Four less than kRowGap, which leaves a gap of 4 between the fields of two plain rows.
constexpr float kFieldH = 30;
constexpr float kLabelSize = 18;
constexpr float kSmallTextSize = 16;
constexpr float kFieldTextSize = 16;
constexpr float kToggleSize = 22;
constexpr float kToggleTextGap = 6;
constexpr float kButtonBelowCentre = 215;

// The birthday's three fields side by side: day, month, year.
struct DatePart {
  const char* id;
  float width;
};
constexpr DatePart kDateParts[] = {{"day", 50}, {"month", 50}, {"year", 70}};
constexpr float kDateGap = 3;

constexpr struct {
  const char* id;
  const char* label;
} kGenders[] = {{"male", "ชาย"}, {"female", "หญิง"}};
constexpr float kGenderGap = 80;
}  // namespace

void RegisterPage::build(engine::Group& view) {
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  const std::string background = "assets/register" + std::to_string(form_.page) + "-bg.jpg";
  d.imageRect(view, background, 360, 570).setPosition(a.xCo, a.yCo);
  float y = a.yCo - kFirstRowAboveCentre;
  float halfAbove = 0;
  for (const Row& row : form_.rows) {
    // Each row is built around its own middle, then moved to its place.
    engine::Group& built = d.group(view);
    const float half = buildRow(built, row) / 2;
    // Neighbouring middles lie half of each row's height apart: two plain rows give 17 + 17 = 34,
    // and a plain row followed by one 54 tall gives 17 + 27 = 44. The first row's middle stays at
    // the starting height however tall the row is.
    if (!rowY_.empty()) y += halfAbove + half;
    // Only the height moves: the x positions inside a row already count from the view's left.
    built.setPosition(0, y);
    rowY_.push_back(y);
    halfAbove = half;
  }

  engine::Button& next = d.button(view, "btn_next", {"assets/next-button.png", ""});
  next.setScale(AppData::resolutionScale);
  next.setPosition(a.xCo, a.yCo + kButtonBelowCentre);
  next.onRelease = [this] { checkFieldFunction(); };
}

float RegisterPage::buildRow(engine::Group& view, const Row& row) {
  constexpr float y = 0;
  engine::Display& d = game_.display;
  engine::Text& label = d.text(view, row.label, {game_.font(kLabelSize)});
  label.setAnchor(0, 0.5f);
  label.setPosition(kLabelX, y);

  // A toggle's text follows it and wraps before the card's edge.
  auto textAfter = [&](engine::Group& parent, const engine::Toggle& toggle, const char* text,
                       float size) -> engine::Text& {
    // The toggle must be placed before this, as its right side decides where the text starts. A
    // box at 126 that is 22 wide ends at 148, so its text starts at 154 and has 310 - 154 = 156 to
    // wrap in.
    const float x = toggle.boundsInParent().right() + kToggleTextGap;
    engine::Text& t = d.text(
        parent, text, {game_.font(size), {0, 0, 0, 255}, engine::TextAlign::Left, kRightEdge - x});
    t.setAnchor(0, 0.5f);
    t.setPosition(x, y);
    return t;
  };
  switch (row.input) {
    case Input::Gender: {
      // The radio buttons share a group, which is what makes them exclude each other.
      engine::Group& gender = d.group(view);
      float x = kInputX;
      for (const auto& g : kGenders) {
        engine::Toggle& radio = d.radio(gender, g.id, {}, {kToggleSize, kToggleSize});
        radio.setAnchor(0, 0.5f);
        radio.setPosition(x, y);
        // The choice goes into reg at once, because store does not deal with the gender. Until a
        // button is pressed, reg keeps the gender it had.
        radio.onPress = [this, id = std::string(g.id)] { game_.appData.reg.gender = id; };
        textAfter(gender, radio, g.label, kLabelSize);
        x += kGenderGap;
      }
      break;
    }
    case Input::Consent: {
      engine::Toggle& box = d.checkBox(view, row.id, {}, {kToggleSize, kToggleSize});
      box.setAnchor(0, 0.5f);
      box.setPosition(kInputX, y);
      // The statements are longer than the room beside the box: the row grows by the lines
      // they take beyond the first.
      const engine::Text& t = textAfter(view, box, row.text, kSmallTextSize);
      // A statement of three lines, each 20 high, makes the row 34 + 2 * 20 = 74 tall; a single
      // line leaves it at 34.
      return kRowGap + static_cast<float>(t.lines().size() - 1) * t.lineHeight();
    }
    case Input::Field:
    case Input::FacebookName:
    case Input::Birthday:
      break;  // made on every showing (buildFields)
  }
  return kRowGap;
}

void RegisterPage::show() {
  buildFields();
}

void RegisterPage::buildFields() {
  engine::Display& d = game_.display;
  // One group holds all that is made for this showing, so leave can take it off in one step and
  // store can walk through its children.
  engine::Group& fields = d.group(view());
  fields_ = engine::WeakRef<engine::Group>(&fields);
  auto field = [&](const char* id, float x, float y, float w, engine::KeyboardType keyboard) {
    engine::TextField& f = d.field(fields, id, w, kFieldH);
    f.setAnchor(0, 0.5f);
    f.setPosition(x, y);
    f.font = game_.font(kFieldTextSize);
    f.keyboard = keyboard;
    f.maxChars = registrationLimit(id);
    f.setText(remembered(id));
    return &f;
  };
  for (std::size_t i = 0; i < form_.rows.size(); ++i) {
    const Row& row = form_.rows[i];
    // rowY_ runs parallel to form_.rows, one middle for each row in the same order.
    const float y = rowY_[i];
    switch (row.input) {
      case Input::Field: {
        engine::TextField* f = field(row.id, kInputX, y, kFieldW, row.keyboard);
        // The profile's text is offered only until the page has been left once. store remembers
        // emptied fields too, so a text the player cleared does not come back.
        if (row.prefill && !remembered_.count(row.id)) {
          f->setText(game_.appData.me.*row.prefill);
        }
        break;
      }
      case Input::Birthday: {
        // The parts start at 126, 179 and 232, and the year ends at 302, inside the card's edge at
        // 310.
        float x = kInputX;
        for (const DatePart& part : kDateParts) {
          field(part.id, x, y, part.width, engine::KeyboardType::Number);
          x += part.width + kDateGap;
        }
        break;
      }
      case Input::FacebookName: {
        engine::Text& name = d.text(fields, game_.appData.me.fbfullname, {game_.font(kLabelSize)});
        name.setAnchor(0, 0.5f);
        name.setPosition(kInputX, y);
        break;
      }
      case Input::Gender:
      case Input::Consent:
        break;
    }
  }
}

void RegisterPage::checkFieldFunction() {
  // Only the first gap is named, so a form with several shows them one press at a time.
  if (const auto message = firstMissing()) {
    game_.alert(*message);
    return;
  }
  game_.engine.composer().gotoScreen(form_.next);
}

// Walks the rows in the form's order and answers the alert of the first one that fails, or nullopt
// when none does. Text counts as given as soon as it is not empty; its form is not checked.
std::optional<std::string> RegisterPage::firstMissing() const {
  for (const Row& row : form_.rows) {
    switch (row.input) {
      case Input::Field:
        if (!filled(row.id)) return row.missing;
        break;
      case Input::FacebookName:
        if (game_.appData.me.fbfullname.empty()) return row.missing;
        break;
      case Input::Birthday:
        for (const DatePart& part : kDateParts) {
          if (!filled(part.id)) return row.missing;
        }
        break;
      case Input::Consent: {
        const auto* box = dynamic_cast<const engine::Toggle*>(view().find(row.id));
        // A box that cannot be found counts as not ticked, which holds the player on the page.
        if (!box || !box->checked()) return row.missing;
        break;
      }
      case Input::Gender:
        break;  // may stay unchosen
    }
  }
  return std::nullopt;
}

bool RegisterPage::filled(const char* fieldId) const {
  return !typed(fieldId).empty();
}

// Reads the field as it stands on the screen. With no fields there, or none of that id, it answers
// empty text, which filled takes as missing.
std::string RegisterPage::typed(const char* fieldId) const {
  const engine::Group* fields = fields_.get();
  const auto* f = fields ? dynamic_cast<const engine::TextField*>(fields->find(fieldId)) : nullptr;
  return f ? f->text() : std::string();
}

std::string RegisterPage::remembered(const std::string& fieldId) const {
  // Looks the id up without adding it, since buildFields takes an entry in remembered_ as the sign
  // that the page was left before.
  const auto it = remembered_.find(fieldId);
  return it == remembered_.end() ? std::string() : it->second;
}

void RegisterPage::leave() {
  // store reads the live fields, so it has to run before they are removed.
  store();
  if (engine::Group* fields = fields_.get()) fields->removeSelf();
}

void RegisterPage::store() {
  engine::Group* fields = fields_.get();
  // Without the fields, typed would answer empty text for each row and wipe what reg holds.
  if (!fields) return;
  for (const auto& child : fields->children()) {
    // The Facebook name shares this group but is no text field, so it is passed over.
    if (const auto* f = dynamic_cast<const engine::TextField*>(child.get())) {
      remembered_[f->id] = f->text();
    }
  }
  Reg& reg = game_.appData.reg;
  for (const Row& row : form_.rows) {
    // A Field row must have its target set: the pointer is null by default and is followed here
    // unchecked.
    if (row.input == Input::Field) reg.*row.target = typed(row.id);
    // Day 5, month 11 and year 2530 become "2530-11-5", with no zeros added.
    if (row.input == Input::Birthday) {
      // Year, month and day exactly as typed, only their order changed.
      reg.birthday = typed("year") + "-" + typed("month") + "-" + typed("day");
    }
  }
}

}  // namespace lumora::registration
