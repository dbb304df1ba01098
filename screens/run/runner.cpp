#include "screens/run/runner.hpp"

#include <algorithm>
#include <array>

namespace lumora::runner {

namespace {

constexpr int kRunnerFrames = 12;
constexpr float kRunnerScale = AppData::resolutionScale + 0.3f;
constexpr int kSmokeFrames = 7;
constexpr double kSmokeMs = 100;
constexpr float kSmokeScale = 0.5f;
constexpr float kSmokeRight = 3;
constexpr float kFaceSize = 100;
constexpr float kFaceScale = 0.6f;
constexpr float kFaceHigh = -105;
constexpr float kFaceLow = -95;
// A figure whose frame ends below the face's lower edge gets its face lowered onto its neck,
// which runs to the frame's top: the face covers the neck by this much at the top of its bob.
constexpr float kNeckUnderFace = 4;
constexpr double kFadeInMs = 400;

// How far each character's figure sits below the group's origin, so that all feet line up.
int characterOffset(int chaid) {
  constexpr std::array<int, 11> offsets{5, 3, -2, 0, 3, 2, 3, 0, 15, 5, 15};
  if (chaid < 1 || chaid > static_cast<int>(offsets.size())) return 0;
  return offsets[static_cast<std::size_t>(chaid - 1)];
}

std::vector<engine::SpriteSequence> runnerSequences() {
  std::vector<engine::SpriteSequence> out;
  for (const auto& t : run_tempo::kTempos)
    out.push_back({std::to_string(t.speed), 1, kRunnerFrames, t.runnerMs, 0});
  return out;
}

}  // namespace

Runner::Runner(Game& game, const std::string& descriptor, const std::string& sheet,
               const std::string& fbid, Options options)
    : game_(game), pace_(options.pace) {
  if (auto frames = game.display.sheet(descriptor, sheet)) {
    body_ = &game.display.sprite(*this, std::move(frames), runnerSequences());
    body_->setScale(kRunnerScale);
    body_->y = static_cast<float>(characterOffset(options.chaid));
    body_->setSequence(run_tempo::sequenceFor(speed()));
    body_->play();
    const float frameTop = body_->y - body_->sheet().frame(1).source.height * kRunnerScale / 2;
    faceHigh_ = std::max(kFaceHigh, frameTop + kNeckUnderFace - kFaceSize * kFaceScale / 2);
  }
  if (run_tempo::smokes(speed())) addSmoke();
  fetchFace(fbid);
}

double Runner::speed() const {
  return run_tempo::paceSpeed(pace_, game_.appData.me.speed);
}

void Runner::addSmoke() {
  auto frames = game_.display.sheet("assets/char/smoke.json", "assets/char/smoke.png");
  if (!frames) return;
  smoke_ = &game_.display.sprite(*this, std::move(frames), {{"40", 1, kSmokeFrames, kSmokeMs, 0}});
  smoke_->setScale(kSmokeScale);
  smoke_->setAnchor(0.5f, 1);
  const float frameHeight = body_ ? body_->sheet().frame(1).source.height : 0;
  smoke_->setPosition(kSmokeRight, frameHeight / 2);
  smoke_->setSequence("40");
  smoke_->play();
}

void Runner::fetchFace(const std::string& fbid) {
  const std::string file = "fb_" + fbid + ".jpg";
  // The download dies with the runner, so a late picture is never shown.
  game_.engine.downloads().fetch(game_.facebook->pictureUrl(fbid, std::nullopt), file,
                                 engine::Folder::Temporary, lifetime(), [this, file](bool ok) {
                                   if (ok) showFace(file);
                                 });
}

void Runner::showFace(const std::string& file) {
  face_ = &game_.display.imageRect(*this, file, kFaceSize, kFaceSize, engine::Folder::Temporary);
  face_->mask = engine::Mask{"assets/pic-face-mask.png"};
  face_->setScale(kFaceScale);
  face_->setPosition(0, faceHigh_);
  face_->alpha = 0;
  game_.engine.tweens().to(*face_, {{.alpha = 1.0f}, kFadeInMs});
  bob();
}

void Runner::bob() {
  const float low = faceHigh_ + (kFaceLow - kFaceHigh);
  const float target = face_->y == faceHigh_ ? low : faceHigh_;
  // Each leg takes the pace of the speed at its start, so a drink shows at the next leg.
  game_.engine.tweens().to(
      *face_,
      {{.y = target}, run_tempo::bobMs(speed()), 0, engine::Easing::Linear, [this] { bob(); }});
}

Runner& addImage(Game& game, engine::Group& parent, const std::string& descriptor,
                 const std::string& sheet, const std::string& fbid, Options options) {
  return parent.add<Runner>(game, descriptor, sheet, fbid, options);
}

void removeThis(engine::Node* group) {
  if (group) group->removeSelf();
}

}  // namespace lumora::runner
