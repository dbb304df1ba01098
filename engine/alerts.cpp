/*
 * Builds each message box from display nodes and keeps the open ones in entries_, newest at the
 * back. show() appends an entry and build() draws it in the stage's alert layer, leaving a weak
 * reference to the drawn group in the entry. A touched button and a direct caller both end in
 * press(int), which takes the back entry out, removes its nodes and then reports the index. The
 * label form of press() looks the index up first.
 */
#include "engine/alerts.hpp"

#include <algorithm>

namespace engine {

namespace {
constexpr float kBoxWidth = 270;
constexpr float kPad = 14;
constexpr float kButtonHeight = 40;
const Color kInk{20, 20, 20, 255};
const Color kAccent{0, 110, 230, 255};
}  // namespace

void Alerts::show(std::string title, std::string message, std::vector<std::string> buttons) {
  show(std::move(title), std::move(message), std::move(buttons), {}, {});
}

void Alerts::show(std::string title, std::string message, std::vector<std::string> buttons,
                  Owner owner, std::function<void(int)> onClose) {
  // build() divides the box width by the number of buttons, so the list must not stay empty.
  if (buttons.empty()) buttons.emplace_back("OK");
  entries_.push_back({{std::move(title), std::move(message), std::move(buttons)},
                      std::move(owner),
                      std::move(onClose),
                      {}});
  build(entries_.back());
}

void Alerts::build(Entry& entry) {
  const Size area = stage_.contentSize();
  Group& view = display_.group(stage_.alertLayer());
  entry.view = WeakRef<Node>(&view);

  Rectangle& dim = display_.rect(view, area.width, area.height, {0, 0, 0, 90});
  dim.setAnchor(0, 0);
  dim.blocksTouches = true;

  Group& box = display_.group(view);
  Text& title = display_.text(box, entry.info.title,
                              {{"", 17}, kInk, TextAlign::Center, kBoxWidth - 2 * kPad});
  Text& message = display_.text(box, entry.info.message,
                                {{"", 14}, kInk, TextAlign::Center, kBoxWidth - 2 * kPad});
  const float textHeight = title.height() + 6 + message.height();
  // Text 60 high gives 14 + 60 + 14 + 40 = 128, the last 40 being the button row.
  const float boxHeight = kPad + textHeight + kPad + kButtonHeight;
  // Opaque, so that an alert over another hides the older one's text.
  Rectangle& panel = display_.rect(box, kBoxWidth, boxHeight, {248, 248, 248, 255});
  panel.setAnchor(0, 0);
  panel.stroke = {200, 200, 200, 255};
  panel.strokeWidth = 1;
  panel.toBack();
  title.setAnchor(0.5f, 0);
  title.setPosition(kBoxWidth / 2, kPad);
  message.setAnchor(0.5f, 0);
  message.setPosition(kBoxWidth / 2, kPad + title.height() + 6);

  const std::size_t n = entry.info.buttons.size();
  // Buttons share the width equally: two get 135 each, with x at 67.5 and 202.5.
  const float bw = kBoxWidth / static_cast<float>(n);
  for (std::size_t i = 0; i < n; ++i) {
    Button& b = box.add<Button>(Button::Pictures{}, Size{bw, kButtonHeight});
    b.label = entry.info.buttons[i];
    b.labelFont = {"", 16};
    b.labelColor = kAccent;
    b.setPosition(bw * (static_cast<float>(i) + 0.5f), boxHeight - kButtonHeight / 2);
    // Captures the index, not the entry: entries_ may reallocate when another alert is shown.
    b.onRelease = [this, index = static_cast<int>(i)] { press(index); };
  }
  box.setPosition((area.width - kBoxWidth) / 2, (area.height - boxHeight) / 2);
}

std::vector<AlertInfo> Alerts::open() const {
  std::vector<AlertInfo> out;
  for (const auto& e : entries_)
    out.push_back(e.info);
  return out;
}

bool Alerts::press(int index) {
  if (entries_.empty()) return false;
  Entry& top = entries_.back();
  if (index < 0 || static_cast<std::size_t>(index) >= top.info.buttons.size()) return false;
  // The entry leaves entries_ before onClose runs, since the callback may show another alert and
  // so invalidate top.
  Entry closed = std::move(top);
  entries_.pop_back();
  // This may remove the very button whose onRelease is running; Button::release() calls a copy of
  // the handler, and index came by value.
  if (Node* v = closed.view.get()) v->removeSelf();
  if (closed.onClose && !closed.owner.expired()) closed.onClose(index);
  return true;
}

bool Alerts::press(const std::string& label) {
  if (entries_.empty()) return false;
  const auto& buttons = entries_.back().info.buttons;
  const auto it = std::find(buttons.begin(), buttons.end(), label);
  return it != buttons.end() && press(static_cast<int>(it - buttons.begin()));
}

}  // namespace engine
