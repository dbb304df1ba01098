/*
 * Edits the text of a single-line field. Typing, appending and backspacing all pass through
 * type(), which flattens line breaks, applies the character limit, stores the result and then
 * calls onChange, so the handler sees the final text. Touching and submitting go to the stage,
 * which tracks the field being edited.
 */
#include "engine/text_field.hpp"

#include "engine/stage.hpp"

namespace engine {

const char* keyboardName(KeyboardType type) {
  switch (type) {
    case KeyboardType::Default:
      return "default";
    case KeyboardType::Number:
      return "number";
    case KeyboardType::Decimal:
      return "decimal";
    case KeyboardType::Phone:
      return "phone";
    case KeyboardType::Email:
      return "email";
    case KeyboardType::Url:
      return "url";
  }
  return "default";
}

namespace {

// The first `count` characters of a UTF-8 text: the cut never splits a character.
std::string firstChars(std::string text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    // Counts only bytes that start a character and cuts where the one after the last allowed
    // begins: "aéb" limited to 2 is cut at byte 3, keeping both bytes of the é.
    if (!continuation && seen++ == count) {
      text.resize(i);
      break;
    }
  }
  return text;
}

// One line, as a phone's single-line field keeps a pasted text: each line break (CR, LF or both)
// becomes a space.
std::string oneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The CR of a pair is dropped and its LF becomes the space, so the pair gives one space and
    // not two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
  }
  return out;
}

}  // namespace

void TextField::type(std::string text) {
  text = oneLine(text);
  text_ = maxChars > 0 ? firstChars(std::move(text), maxChars) : std::move(text);
  // Calls a copy, so a handler that replaces onChange does not destroy the function while it runs.
  if (const auto handler = onChange) handler();
}

void TextField::appendText(const std::string& more) {
  type(text_ + more);
}

void TextField::backspace() {
  if (text_.empty()) return;
  std::size_t cut = text_.size() - 1;
  // Steps back over continuation bytes to the start of the last character, so a two-byte é goes as
  // a whole.
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
    --cut;
  type(text_.substr(0, cut));
}

void TextField::submit() {
  // Editing ends before the handler runs, so a handler that starts editing another field is not
  // undone.
  if (Stage* s = stage()) s->endEditing();
  if (const auto handler = onSubmit) handler();
}

// An enabled field takes the touch from Began but starts editing only on Ended, so a drag that a
// scroll area takes over, which ends in Cancelled here, does not open it.
bool TextField::handleTouch(const TouchEvent& event) {
  if (!enabled_) return false;
  if (event.phase == TouchPhase::Ended) {
    if (Stage* s = stage()) s->beginEditing(*this);
  }
  return true;
}

}  // namespace engine
