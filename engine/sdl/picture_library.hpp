#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/node.hpp"
#include "engine/paths.hpp"
#include "engine/picture_changes.hpp"
#include "engine/pictures_ahead.hpp"
#include "engine/sdl/picture_decoder.hpp"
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

// Every picture file is decoded once and shared by all the objects that show it. The game's own
// pictures come in the screen's variant ("assets/x@2x.png") when one exists. Downloaded ones
// are read again when their file is marked changed. Pictures named ahead are decoded on a worker
// thread and made ready to draw between frames, before anything draws them.
class PictureLibrary {
 public:
  PictureLibrary(SDL_Renderer* renderer, const Paths& paths, const PictureChanges& changes,
                 std::string variantSuffix);
  ~PictureLibrary();
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;

  const Picture& picture(const std::string& file, Folder folder);
  // Counts a picture as drawn in this frame without drawing it (it is on show under a cover).
  void keep(const std::string& file, Folder folder);
  // The picture with its alpha multiplied by a mask laid over an object of `size` units.
  const Picture& masked(const std::string& file, Folder folder, const Mask& mask, Size size);

  // Starts decoding the game's pictures named ahead that are not ready yet. A picture stays
  // while any owner that named it lives, drawn or not.
  void ahead(std::vector<PicturesAhead::Wanted> wanted);
  // Called before a frame: pictures decoded ahead become ready to draw, and those whose owners
  // have all gone are given up.
  void collectAhead();
  // Called after a frame: pictures neither drawn in it nor wanted ahead are let go, the least
  // recently drawn first, beyond a few megabytes.
  void endFrame();
  // Bytes of pixels held, drawn or not.
  std::size_t bytes() const;
  // Pictures named ahead and not yet ready or given up.
  std::size_t waitingAhead() const { return ahead_.size(); }
  // Files decoded so far.
  std::size_t decodes() const { return decoder_.decodes(); }

  // What the library keeps of one file (defined where it is used).
  struct Entry;

 private:
  struct Ahead {
    std::string key;
    std::filesystem::path file;
    std::vector<Owner> owners;
  };
  // Pixels kept: the picture is the source of masked copies, or a mask.
  enum class Keep { Texture, Pixels };

  Entry& entry(const std::string& file, Folder folder, Keep keep = Keep::Texture);
  std::filesystem::path variantOf(const std::filesystem::path& plain) const;
  std::filesystem::path drawnFile(const std::filesystem::path& plain, Folder folder) const;
  Entry load(const std::filesystem::path& plain, Folder folder, Keep keep);
  void makeTexture(Entry& e);
  // The pixels of a picture from its texture; null when the renderer cannot give them.
  SurfacePtr readBack(const Entry& e);

  SDL_Renderer* renderer_;
  const Paths& paths_;
  const PictureChanges& changes_;
  std::string suffix_;
  // Keyed by folder and name as the game gives them, so a lookup builds no path.
  std::unordered_map<std::string, Entry> pictures_;
  std::unordered_map<std::string, Entry> maskedPictures_;
  std::vector<Ahead> ahead_;
  std::uint64_t nextId_ = 1;
  std::uint64_t frame_ = 1;
  PictureDecoder decoder_;
};

}  // namespace engine::sdl
