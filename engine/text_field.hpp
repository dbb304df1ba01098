#pragma once

#include <functional>
#include <string>

#include "engine/node.hpp"
#include "engine/text_metrics.hpp"

namespace engine {

enum class KeyboardType { Default, Number, Decimal, Phone, Email, Url };

const char* keyboardName(KeyboardType type);

// A single-line native text field. Touching it starts editing; the return key ends editing.
class TextField : public Node {
 public:
  TextField(float w, float h) : Node(NodeKind::Field), size_{w, h} {}

  KeyboardType keyboard = KeyboardType::Default;
  std::string placeholder;
  Font font;
  Color color{0, 0, 0, 255};
  bool secure = false;
  // The most characters (code points) the field takes; typing past it keeps the first ones. 0:
  // no limit.
  std::size_t maxChars = 0;

  std::function<void()> onChange;
  std::function<void()> onSubmit;

  const std::string& text() const { return text_; }
  // Replaces the text as if typed (or pasted): line breaks become spaces and the text is cut to
  // maxChars; runs onChange.
  void type(std::string text);
  void setText(std::string text) { text_ = std::move(text); }
  void appendText(const std::string& more);
  void backspace();
  void submit();

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool editing() const { return editing_; }
  void setEditing(bool on) { editing_ = on; }

  Size size() const override { return size_; }
  void setSize(float w, float h) { size_ = {w, h}; }
  bool acceptsTouch() const override { return enabled_; }
  bool handleTouch(const TouchEvent& event) override;

 private:
  Size size_;
  std::string text_;
  bool enabled_ = true;
  bool editing_ = false;
};

}  // namespace engine
