#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/node.hpp"
#include "engine/paths.hpp"
#include "engine/picture_changes.hpp"
#include "engine/sdl/sdl_handles.hpp"

namespace engine::sdl {

// A picture ready to draw. Its texture is null when the file is missing or unreadable.
struct Picture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels of the file drawn
  float density = 1;          // its pixels per pixel of the plain file ("@2x" gives 2)
  bool opaque = false;        // no pixel lets anything show through: drawn without blending
  std::uint64_t id = 0;       // new for every file read, so copies made from it can tell
};

// Every picture file is loaded once and shared by all the objects that show it. The game's own
// pictures come in the screen's variant ("assets/x@2x.png") when one exists. Downloaded ones
// are read again when their file is marked changed.
class PictureLibrary {
 public:
  PictureLibrary(SDL_Renderer* renderer, const Paths& paths, const PictureChanges& changes,
                 std::string variantSuffix);
  ~PictureLibrary();
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;

  const Picture& picture(const std::string& file, Folder folder);
  // The picture with its alpha multiplied by a mask laid over an object of `size` units.
  const Picture& masked(const std::string& file, Folder folder, const Mask& mask, Size size);

 private:
  struct Entry;
  Entry& entry(const std::string& file, Folder folder);
  std::filesystem::path variantOf(const std::filesystem::path& plain) const;
  Entry load(const std::filesystem::path& plain, Folder folder);

  SDL_Renderer* renderer_;
  const Paths& paths_;
  const PictureChanges& changes_;
  std::string suffix_;
  // Keyed by folder and name as the game gives them, so a lookup builds no path.
  std::unordered_map<std::string, Entry> pictures_;
  std::unordered_map<std::string, Entry> maskedPictures_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine::sdl
