#pragma once

#include <array>
#include <stdexcept>
#include <string>

namespace lumora::assetgen {

// Runner and smoke sheets hold untrimmed frames edge to edge, left to right, then top to
// bottom. The frame sizes are fixed by the game's runner animation.
struct GridLayout {
  int frameWidth;
  int frameHeight;
  int columns;
  int rows;
  int frames;

  int sheetWidth() const { return frameWidth * columns; }
  int sheetHeight() const { return frameHeight * rows; }
};

inline constexpr int kCharacterCount = 11;
inline constexpr int kRunnerFrames = 12;

inline GridLayout runnerLayout(int character) {
  // Characters 5 and 8 have no fixed size; theirs are chosen to sit between their neighbours.
  static constexpr std::array<GridLayout, kCharacterCount> layouts{{
      {120, 168, 6, 2, kRunnerFrames},
      {156, 168, 3, 4, kRunnerFrames},
      {156, 176, 4, 3, kRunnerFrames},
      {132, 168, 4, 3, kRunnerFrames},
      {132, 172, 4, 3, kRunnerFrames},
      {120, 144, 4, 3, kRunnerFrames},
      {120, 150, 4, 3, kRunnerFrames},
      {140, 176, 4, 3, kRunnerFrames},
      {153, 186, 4, 3, kRunnerFrames},
      {120, 168, 4, 3, kRunnerFrames},
      {119, 168, 4, 3, kRunnerFrames},
  }};
  if (character < 1 || character > kCharacterCount)
    throw std::out_of_range("no runner sheet for character " + std::to_string(character));
  return layouts[character - 1];
}

inline constexpr GridLayout kSmokeLayout{122, 38, 3, 3, 7};

}  // namespace lumora::assetgen
