/*
 * Builds the page with the three code fields and posts the whole registration. The fields live in
 * a group of their own, so they can come and go while the background and the button stay.
 * register_ copies their text into reg and removes them before the request goes out, and a refusal
 * or a failure builds them again from reg. While a request runs, reg is therefore the only holder
 * of the codes.
 */
#include "screens/onboarding/register_codes.hpp"

#include "screens/onboarding/onboarding_replies.hpp"
#include "screens/onboarding/registration_body.hpp"
#include "screens/onboarding/registration_limits.hpp"

namespace lumora::registration {

namespace {
constexpr float kFieldW = 190;
constexpr float kFieldH = 30;
constexpr float kFieldGap = 80;
constexpr float kFieldTextSize = 16;
constexpr float kButtonBelowCentre = 215;

// The code fields from top to bottom, and where each keeps its code.
constexpr struct {
  // The id names the field in its group and is also the key for registrationLimit.
  const char* id;
  std::string Reg::*code;
} kCodes[] = {{"code1", &Reg::code1}, {"code2", &Reg::code2}, {"code3", &Reg::code3}};
}  // namespace

void RegisterCodes::build(engine::Group& view) {
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  // The background carries the code fields' labels.
  d.imageRect(view, "assets/register5-bg.jpg", 360, 570).setPosition(a.xCo, a.yCo);
  engine::Button& send = d.button(view, "btn_next", {"assets/skip-button.png", ""});
  send.setScale(AppData::resolutionScale);
  send.setPosition(a.xCo, a.yCo + kButtonBelowCentre);
  send.onRelease = [this] { register_(); };
}

void RegisterCodes::show() {
  showCodes();
}

void RegisterCodes::leave() {
  if (engine::Group* codes = codes_.get()) codes->removeSelf();
}

void RegisterCodes::showCodes() {
  // Fields already on the screen stay, so text being typed is not overwritten from reg.
  if (codes_) return;
  const AppData& a = game_.appData;
  engine::Group& codes = game_.display.group(view());
  codes_ = engine::WeakRef<engine::Group>(&codes);
  // The three fields stand 80 above the centre, on it and 80 below it.
  float y = a.yCo - kFieldGap;
  for (const auto& c : kCodes) {
    engine::TextField& f = game_.display.field(codes, c.id, kFieldW, kFieldH);
    f.setPosition(a.xCo, y);
    f.font = game_.font(kFieldTextSize);
    f.maxChars = registrationLimit(c.id);
    f.setText(a.reg.*c.code);
    y += kFieldGap;
  }
}

void RegisterCodes::takeCodes() {
  engine::Group* codes = codes_.get();
  if (!codes) return;  // already taken: the stored codes go again
  Reg& reg = game_.appData.reg;
  for (const auto& c : kCodes) {
    // A field that is not found leaves its stored code as it was.
    if (const auto* f = dynamic_cast<const engine::TextField*>(codes->find(c.id))) {
      reg.*c.code = f->text();
    }
  }
  codes->removeSelf();
}

void RegisterCodes::register_() {
  // The codes must be in reg before registrationBody reads it below.
  takeCodes();
  const AppData& a = game_.appData;
  game_.postBehindLoad(
      "register.php", registrationBody(a.me, a.reg), visit(),
      [this](const nlohmann::json& reply) { onReply(reply); }, [this] { showCodes(); });
}

void RegisterCodes::onReply(const nlohmann::json& reply) {
  if (onboarding::decodeStored(reply)) {
    game_.appData.me.register_ = "true";
    game_.engine.composer().gotoScreen("selectcharacter");
    return;
  }
  game_.alert("คุณเคยลงทะเบียนไปแล้ว");
  showCodes();
}

}  // namespace lumora::registration
