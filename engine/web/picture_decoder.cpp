// The picture decoder without a thread. A worker thread would need shared memory, which a page
// gets only when cross-origin isolated, and that isolation gets in the way of sign-in pages.
// Pictures asked for ahead are decoded on the event thread instead, two a frame: the last two
// queued count as ready, so the picture library takes (and so decodes) them this frame and the
// next two the frame after, newest first as the native worker goes. The page loads most
// pictures after the title is up, so one asked for ahead counts as ready only once its file is
// there.
// The native worker's members (its thread, its locks, its stop flag) stay unused here.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "engine/sdl/picture_decoder.hpp"

#include <algorithm>

namespace engine::sdl {

namespace {
constexpr std::size_t kAheadPerFrame = 2;
}  // namespace

PictureDecoder::PictureDecoder() = default;
PictureDecoder::~PictureDecoder() = default;

DecodedPicture PictureDecoder::decode(const std::string& file) {
  ++decodes_;
  return decodePictureFile(file);
}

void PictureDecoder::work() {}

void PictureDecoder::ahead(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    if (jobs_.try_emplace(file.string()).second) queue_.push_back(file.string());
  }
}

bool PictureDecoder::ready(const std::filesystem::path& file) const {
  const std::string key = file.string();
  // A picture of a package still on its way waits in the queue until it has come.
  if (!jobs_.contains(key) || !std::filesystem::exists(file)) return false;
  const std::size_t next = std::min(kAheadPerFrame, queue_.size());
  return std::find(queue_.end() - static_cast<std::ptrdiff_t>(next), queue_.end(), key) !=
         queue_.end();
}

DecodedPicture PictureDecoder::take(const std::filesystem::path& file) {
  cancel(file);
  return decode(file.string());
}

void PictureDecoder::cancel(const std::filesystem::path& file) {
  if (jobs_.erase(file.string()) > 0) std::erase(queue_, file.string());
}

std::size_t PictureDecoder::waiting() const {
  return jobs_.size();
}

std::size_t PictureDecoder::decodes() const {
  return decodes_;
}

}  // namespace engine::sdl
