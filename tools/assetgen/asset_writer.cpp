/*
 * Turns a manifest entry into its file. writeAsset first deals with the kinds that have writers of
 * their own, sheets and sounds, and passes over descriptors. Every other kind goes to paint, which
 * picks the painter and returns one canvas, and that is saved once its size matches the entry.
 */
#include "asset_writer.hpp"

#include <stdexcept>

#include "backgrounds.hpp"
#include "bars.hpp"
#include "buttons.hpp"
#include "characters.hpp"
#include "icons.hpp"
#include "panels.hpp"
#include "provinces.hpp"
#include "road_sheet.hpp"
#include "runner_sheet.hpp"
#include "small_pictures.hpp"
#include "sound_writer.hpp"
#include "tool_pictures.hpp"
#include "zone_maps.hpp"

namespace lumora::assetgen {

namespace {

Canvas paint(const AssetEntry& e, FontBook& fonts) {
  // There is no default, so a compiler that warns about unhandled enumerators points at a Kind
  // added without a painter.
  switch (e.kind) {
    case Kind::Screen:
      return paintScreen(e, fonts);
    case Kind::Panel:
      return paintPanel(e, fonts);
    case Kind::Button:
      return paintButton(e, fonts);
    case Kind::Arrow:
      return paintArrow(e);
    case Kind::Tab:
      return paintTab(e, fonts);
    case Kind::Logo:
      return paintLogo(e, fonts);
    case Kind::Icon:
      // This one icon has a painter of its own; the others share paintIconPicture.
      return e.icon == Icon::DoctorLinks ? paintDoctorLinks(e, fonts) : paintIconPicture(e, fonts);
    case Kind::Mask:
      return paintMask(e);
    case Kind::Frame:
      return paintFaceFrame(e);
    case Kind::Box:
      return paintRowBox(e);
    case Kind::WaterBar:
      return paintWaterBar(e, fonts);
    case Kind::SpeedBar:
      return paintSpeedBar(e);
    case Kind::Header:
      return paintHeader(e);
    case Kind::Footer:
      return paintFooter(e);
    case Kind::StripPage:
      return paintStripPage(e, fonts);
    case Kind::Placeholder:
      return paintPlaceholder(e);
    case Kind::Backing:
      return paintBacking(e);
    case Kind::Sky:
      return paintSky(e);
    case Kind::Province:
      return paintProvince(e, fonts);
    case Kind::ZoneMap:
      return paintZoneMap(e, fonts);
    case Kind::Character:
      return paintCharacter(e, fonts);
    case Kind::MiniCharacter:
      return paintMiniCharacter(e, fonts);
    case Kind::Tool:
      return paintToolPicture(e, fonts);
    // writeAsset returns before calling paint for these, so the throw below is reached only if the
    // two switches fall out of step or the kind is no enumerator.
    case Kind::RunnerSheet:
    case Kind::SmokeSheet:
    case Kind::RoadSheet:
    case Kind::Descriptor:
    case Kind::Sound:
      break;
  }
  throw std::logic_error("not a single picture: " + e.name);
}

}  // namespace

void writeAsset(const AssetEntry& e, FontBook& fonts, const WriterSettings& settings) {
  // The name brings its own subfolder: root "out" and "assets/coin.png" give
  // "out/assets/coin.png".
  const std::filesystem::path file = settings.root / e.name;
  switch (e.kind) {
    case Kind::RunnerSheet:
      writeRunnerSheet(e.number, file, fonts);
      return;
    case Kind::SmokeSheet:
      writeSmokeSheet(file);
      return;
    case Kind::RoadSheet:
      // The cast checks nothing, so the entry's number must be a value of RoadTheme; the same
      // holds for Tune below.
      writeRoadSheet(static_cast<RoadTheme>(e.number), file);
      return;
    case Kind::Descriptor:
      return;  // written with its sheet
    case Kind::Sound:
      writeSound(static_cast<Tune>(e.number), file, settings.lame);
      return;
    // A new kind that is not a single picture needs a case above, or it ends in paint's exception.
    default:
      break;
  }
  const Canvas canvas = paint(e, fonts);
  // The match is exact and tested before saving, so a painter that is one pixel off throws and its
  // canvas is not written.
  if (canvas.width() != e.width || canvas.height() != e.height)
    throw std::logic_error("drew " + e.name + " at the wrong size");
  canvas.save(file);
}

}  // namespace lumora::assetgen
