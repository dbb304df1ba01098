// Every file the game opens under assets/ and sound/ is there, in the format its name says
// and at the size the game draws it at.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "manifest.hpp"
#include "runtime_files.hpp"

namespace {

using assets_test::leadingBytes;
using assets_test::pictureSize;
using assets_test::readJson;
using assets_test::runtimePath;
using lumora::assetgen::assetManifest;

// The length check must stay first: for a tail longer than `s` the unsigned subtraction would wrap
// to a huge offset and `compare` would throw. A string equal to its tail matches.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Pads to at least two digits: 7 gives "07" and 77 stays "77". The buffer has room for the numbers
// passed here, 1 to 77.
std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// The names the game's screens and panels open, written out independently of the manifest.
std::vector<std::string> namesTheGameOpens() {
  std::vector<std::string> names;
  // The names are split at whitespace, so line breaks and indentation inside the literal mean
  // nothing, and a name with a space in it would come apart. Names in a subfolder carry it, as in
  // "char/smoke.png"; the "assets/" prefix is added as they are read.
  std::istringstream fixed(R"(
    home-bg.jpg logo.png start-button.png option-button.png like-bg.png like-button.png
    closex-button.png ok-button.png bg-close.png load-bg.png register1-bg.jpg register2-bg.jpg
    register3-bg.jpg register4-bg.jpg register5-bg.jpg next-button.png skip-button.png
    choose-character-bg.jpg left-button.png right-button.png choose-button.png selectrun-bg.jpg
    middle-unlock-button.png north-unlock-button.png esaan-unlock-button.png
    east-unlock-button.png south-unlock-button.png sky.jpg logo-mini.png coin.png
    drink-button.png drink-button2.png noti-button.png noti-button2.png checkin-button.png
    blink-button.png slogan-button.png job-button.png knowledge-button.png
    pic-face-mask.png header-playgame.jpg footer-playgame.jpg home-button.png home-button2.png
    map-button.png map-button2.png mission-button.png mission-button2.png bag-button.png
    bag-button2.png shop-button.png shop-button2.png footer-playgame-pro1.jpg
    footer-playgame-pro2.jpg footer-playgame-arrow-right.png footer-playgame-arrow-right2.png
    footer-playgame-arrow-left.png footer-playgame-arrow-left2.png invite-friend.png
    invite-friend2.png pic-face.png footer-playgame-pic.jpg sendfriends.png sendfriends2.png
    circlemask.png mask_list_friends.jpg flag.png daily-bg.png true-pic.png
    game-province-bg.png back-button.png a-button.png b-button.png game-project-bg.png
    more-button.png click50-button.png answer-button.png knowledgemask.png knowhow-bg.png
    share-button.png tooth.png mission-bg.png success-mission.png check-mission-button2.png
    help-button.png shop-popup.png shop-dentistry-button.png shop-items-button.png
    buy-button.png bag-bg.png bag-den-button.png bag-item-button.png use-button.png
    donate-bg.jpg detail-button.png add-button.png donatedetail-bg.png donatemore-bg.png
    plus-button.png del-button.png alert-bg.png ontificationmask.png box-alert.png
    alert-drink.png x-button.png x-button2.png send-back-button.png selectfriend-bg.png
    option-popup.png campaigndetail-button.png rules-button.png howto-button.png
    ranking-button.png donate-button.png doctor-button.png pagezorvik-button.png
    ranking-bg.jpg sort-ranking1.png sort-ranking2.png sort-ranking3.png
    campaigndetail-bg1.png campaigndetail-bg2.png bg-prize1.png bg-prize2.png
    bg-manual1.png bg-manual2.png bg-manual3.png bg-manual4.png talkdoctor-popup.png
    doctor-link.png click-button.png
    char/smoke.png char/smoke.json road/city.png road/city.json road/country.png
    road/country.json road/sea.png road/sea.json)");
  // `>>` skips runs of blanks and fails at the end of the text, which ends the loop without adding
  // an empty name.
  for (std::string n; fixed >> n;)
    names.push_back("assets/" + n);
  // Five pictures, as zero counts too: waterbar-0 to waterbar-4.
  for (int i = 0; i <= 4; ++i)
    names.push_back("assets/waterbar-" + std::to_string(i) + ".png");
  // The number in the name is the step itself, so these are 10, 20, 30 and 40 and not 1 to 4.
  for (int s = 10; s <= 40; s += 10)
    names.push_back("assets/speedbar-" + std::to_string(s) + ".png");
  for (int z = 1; z <= 5; ++z)
    names.push_back("assets/maps-bg" + std::to_string(z) + ".jpg");
  // These numbers are padded, so the first is "01.png"; the map backgrounds above and the
  // characters below use the bare number.
  for (int p = 1; p <= 77; ++p)
    names.push_back("assets/bg/" + twoDigits(p) + ".png");
  // Four files for each character: two single pictures, then a sheet with the descriptor of the
  // same name beside it. A twelfth character would need this bound raised, and the ones in the
  // later tests too.
  for (int c = 1; c <= 11; ++c) {
    const std::string n = std::to_string(c);
    names.push_back("assets/cha" + n + ".png");
    names.push_back("assets/minicha" + n + ".png");
    names.push_back("assets/char/char" + n + ".png");
    names.push_back("assets/char/char" + n + ".json");
  }
  // Shop slots and bag tools below id 16 by number and kind; later tools by two digits.
  for (int kind = 1; kind <= 2; ++kind)
    for (int n = 1; n <= 15; ++n)
      names.push_back("assets/obj/" + std::to_string(n) + "_" + std::to_string(kind) + ".png");
  // From 16 on the name has no kind suffix: "16.png", where an earlier one reads "15_1.png" or
  // "15_2.png".
  for (int n = 16; n <= 30; ++n)
    names.push_back("assets/obj/" + twoDigits(n) + ".png");
  // The sounds lie in a folder of their own, so the prefix differs from that of the names above.
  // The first operand is made a std::string because two character pointers cannot be added.
  for (const char* s : {"start", "play", "ground"})
    names.push_back(std::string("sound/") + s + ".mp3");
  return names;
}

// Checks one direction: a name the game opens must be listed and on disk. A manifest entry that
// the list above lacks goes unreported here. Both checks are EXPECTs, so a single run names every
// gap.
TEST(AssetFiles, EveryNameTheGameOpensIsInTheManifestAndOnDisk) {
  std::set<std::string> listed;
  for (const auto& e : assetManifest())
    listed.insert(e.name);
  for (const std::string& name : namesTheGameOpens()) {
    EXPECT_TRUE(listed.count(name)) << name << " is not in the manifest";
    EXPECT_TRUE(std::filesystem::is_regular_file(runtimePath(name))) << name << " is missing";
  }
}

// Starts from the manifest instead of the list above, so entries the list lacks are checked as
// well. An ASSERT that fails ends the whole test, leaving the later entries unchecked in that run.
TEST(AssetFiles, EachFileIsWhatItsNameSaysAtTheSizeTheManifestGives) {
  for (const auto& e : assetManifest()) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(std::filesystem::is_regular_file(runtimePath(e.name)));
    // Four bytes are enough for every format below: PNG is told by four, JPEG by two, an ID3 tag
    // by three and an MPEG frame header by its first two. A shorter file yields a shorter string,
    // which `substr(0, n)` accepts.
    const std::string head = leadingBytes(e.name, 4);
    if (endsWith(e.name, ".png")) {
      // The escape ends after 89 because P is no hexadecimal digit; a letter from A to F there
      // would be read as part of the number.
      EXPECT_EQ(head, "\x89PNG");
    } else if (endsWith(e.name, ".jpg")) {
      EXPECT_EQ(head.substr(0, 2), "\xFF\xD8");
    } else if (endsWith(e.name, ".json")) {
      // `readJson` does not throw on text that fails to parse; it returns a value that is not an
      // object, so this one check covers broken JSON and a wrong top level. Descriptors have no
      // pixel size, hence the `continue`.
      EXPECT_TRUE(readJson(e.name).is_object());
      continue;
    } else if (endsWith(e.name, ".mp3")) {
      // An ID3 tag or an MPEG audio frame header, and a few seconds' worth of data.
      const bool tagged = head.substr(0, 3) == "ID3";
      // A frame header opens with eleven set bits: the whole first byte and the top three of the
      // second. With FF FB, FB & E0 gives E0 and the test holds. The casts matter where char is
      // signed, since 0xFF would otherwise compare as -1.
      const bool frame = head.size() == 4 && static_cast<unsigned char>(head[0]) == 0xFF &&
                         (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0;
      EXPECT_TRUE(tagged || frame);
      EXPECT_GT(std::filesystem::file_size(runtimePath(e.name)), 30'000u);
      continue;
    } else {
      // A new kind of file in the manifest fails here until it gets a branch of its own.
      ADD_FAILURE() << "unexpected kind of file";
      continue;
    }
    // PNG and JPEG entries alone get this far; the other branches have moved on to the next entry.
    const auto size = pictureSize(e.name);
    ASSERT_TRUE(size) << "cannot be read as a picture";
    EXPECT_EQ(size->width, e.width);
    EXPECT_EQ(size->height, e.height);
  }
}

struct Sized {
  std::string name;
  int width, height;
};

// The sizes are written out here and not taken from the manifest, so a wrong size that the
// manifest and the picture share is still noticed.
TEST(AssetFiles, PicturesWithAGivenSizeHaveIt) {
  std::vector<Sized> cases{{"assets/pic-face.png", 103, 103},
                           {"assets/footer-playgame-pic.jpg", 82, 82},
                           {"assets/box-alert.png", 509, 97},
                           {"assets/alert-drink.png", 65, 65}};
  // Full-screen pictures: 360 x 570 content units drawn at half scale.
  for (const char* full : {"home-bg.jpg",          "register1-bg.jpg",
                           "register5-bg.jpg",     "choose-character-bg.jpg",
                           "selectrun-bg.jpg",     "ranking-bg.jpg",
                           "donate-bg.jpg",        "maps-bg3.jpg",
                           "load-bg.png",          "like-bg.png",
                           "bg-close.png",         "daily-bg.png",
                           "game-province-bg.png", "game-project-bg.png",
                           "knowhow-bg.png",       "mission-bg.png",
                           "shop-popup.png",       "bag-bg.png",
                           "donatedetail-bg.png",  "donatemore-bg.png",
                           "alert-bg.png",         "selectfriend-bg.png",
                           "option-popup.png",     "campaigndetail-bg2.png",
                           "bg-prize1.png",        "bg-manual4.png",
                           "talkdoctor-popup.png"})
    cases.push_back({std::string("assets/") + full, 720, 1140});
  for (const Sized& c : cases) {
    const auto size = pictureSize(c.name);
    ASSERT_TRUE(size) << c.name;
    EXPECT_EQ(size->width, c.width) << c.name;
    EXPECT_EQ(size->height, c.height) << c.name;
  }
}

TEST(AssetFiles, MenuBarButtonsAreWiderThanAFifthOfTheContentWidth) {
  // The menu bar shrinks a button to 0.55 when a fifth of the 320-unit width is less than
  // the picture's width; the pictures are made wide enough for that to happen.
  for (const char* stem : {"home", "map", "mission", "bag", "shop"})
    for (const char* pressed : {"", "2"}) {
      const std::string name = std::string("assets/") + stem + "-button" + pressed + ".png";
      const auto size = pictureSize(name);
      ASSERT_TRUE(size) << name;
      // A fifth of 320 is 64, and the comparison is strict: a picture 64 pixels wide fails and one
      // of 65 passes.
      EXPECT_GT(size->width, 64) << name;
    }
}

// Reads the file whole, in binary mode so that no byte is translated. A file that cannot be opened
// gives an empty string and no error.
std::string contents(const std::string& name) {
  std::ifstream in(runtimePath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares hashes of the file bytes, so it finds exact copies; the same image encoded differently
// would count as another picture.
TEST(AssetFiles, NumberedPicturesDifferFromOneAnother) {
  std::vector<std::vector<std::string>> families(3);
  for (int p = 1; p <= 77; ++p)
    families[0].push_back("assets/bg/" + twoDigits(p) + ".png");
  for (int c = 1; c <= 11; ++c) {
    families[1].push_back("assets/cha" + std::to_string(c) + ".png");
    families[2].push_back("assets/char/char" + std::to_string(c) + ".png");
  }
  for (const auto& family : families) {
    // Made anew for each family, so a picture may recur in another family but not within its own.
    std::set<std::size_t> seen;
    for (const std::string& name : family)
      EXPECT_TRUE(seen.insert(std::hash<std::string>{}(contents(name))).second)
          << name << " is the same picture as another of its family";
  }
}

// Sums what is on disk, whether or not the manifest lists it, so leftover files count as well. The
// total must stay below 30 MiB, which is 31,457,280 bytes.
TEST(AssetFiles, EverythingTogetherStaysSmall) {
  std::uintmax_t total = 0;
  for (const char* dir : {"assets", "sound"})
    for (const auto& f : std::filesystem::recursive_directory_iterator(runtimePath(dir)))
      if (f.is_regular_file()) total += f.file_size();
  EXPECT_LT(total, 30u * 1024 * 1024);
}

}  // namespace
