#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lumora::assetgen {

// One frame of a sprite sheet as its descriptor records it.
struct SheetFrame {
  std::string name;  // the frame's file name before packing
  SDL_Rect texture;  // where its kept pixels lie in the sheet
  SDL_Rect colour;   // where those pixels lie inside the untrimmed frame
  int sourceWidth;   // size of the untrimmed frame
  int sourceHeight;
  bool trimmed;
};

// Writes {"frames":[...],"sheetContentWidth":w,"sheetContentHeight":h} in frame order.
void writeDescriptor(const std::filesystem::path& file, const std::vector<SheetFrame>& frames,
                     int sheetWidth, int sheetHeight);

// Frame names "<prefix>0001.png" style: `digits` wide, counting from `first`.
std::string frameName(const std::string& prefix, int number, int digits);

}  // namespace lumora::assetgen
