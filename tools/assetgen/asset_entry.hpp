#pragma once

#include <string>

#include "palette.hpp"

namespace lumora::assetgen {

// What a file is, which decides how it is drawn.
enum class Kind {
  Screen,         // full-screen background of a screen (JPEG)
  Panel,          // full-screen background of a popup panel (PNG, dimmed around a card)
  Button,         // a labelled button, possibly with an icon
  Arrow,          // a left or right paging arrow (number: -1 left, +1 right)
  Tab,            // a tab button of a two-tab panel
  Logo,           // the game's logo (number: 1 large, 2 small)
  Icon,           // a picture of one thing, chosen by `icon`
  Mask,           // white where content shows, black where it is hidden
  Frame,          // the ring around a face picture
  Box,            // a rounded row box of a list
  WaterBar,       // number: level 0..4
  SpeedBar,       // number: speed 10..40
  Header,         // the run screen's header bar
  Footer,         // the run screen's menu bar background
  StripPage,      // a page of the friend strip (number: 1 or 2)
  Placeholder,    // the grey face shown until a friend's picture arrives
  Backing,        // an invisible filler picture
  Sky,            // the sky behind the province pictures
  Province,       // number: province id 1..77
  ZoneMap,        // number: zone 1..5
  Character,      // number: character id 1..11, the selection picture
  MiniCharacter,  // number: character id 1..11, the map figure
  Tool,           // number: picture number, `variant`: tool kind (1 dental care, 2 item, 0 special)
  RunnerSheet,    // number: character id
  SmokeSheet,
  RoadSheet,   // number: road theme (see road_theme.hpp)
  Descriptor,  // the JSON beside a sheet; written together with the sheet
  Sound,       // number: tune (see tunes.hpp)
};

enum class Icon {
  None,
  Bottle,
  Envelope,
  Pin,
  Gift,
  Scroll,
  Temple,
  Bulb,
  House,
  Map,
  Target,
  Bag,
  Cart,
  Gear,
  Thumb,
  Tooth,
  Heart,
  Trophy,
  Coin,
  Runner,
  Book,
  Star,
  Friends,
  Plus,
  Minus,
  Cross,
  Check,
  Info,
  Doctor,
  Share,
  Drop,
  Flag,
  Stamp,
  DoctorLinks,
};

// Footed: a square button standing on a dark pad drawn in its own lower part.
enum class Shape { Pill, Round, Square, Footed };

// The furniture drawn on a screen or panel background besides its title.
enum class Layout {
  Plain,
  Title,
  Register,
  Choose,
  SelectRun,
  Ranking,
  Donate,
  Loading,
  Closed,
  Like,
  Daily,
  Quiz,
  Project,
  Knowledge,
  Mission,
  Grid4,
  DonateDetail,
  DonateMore,
  Alert,
  SelectFriend,
  Options,
  InfoPage,
  Doctor,
};

struct AssetEntry {
  std::string name;  // path under the runtime folder, e.g. "assets/coin.png"
  int width = 0;     // picture pixels; 0 for files that are not pictures
  int height = 0;
  Kind kind = Kind::Icon;
  std::string label;  // the text it shows, or what it depicts
  // A button of a set whose labels share one size: the set's longest label, whose fitted size
  // this label takes too.
  std::string sizeLike;
  int number = 0;  // the id a numbered family varies by
  int variant = 0;
  Tone tone = Tone::Water;
  Icon icon = Icon::None;
  Shape shape = Shape::Pill;
  Layout layout = Layout::Plain;
  bool pressed = false;
};

}  // namespace lumora::assetgen
