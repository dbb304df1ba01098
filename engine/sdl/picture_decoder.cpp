#include "engine/sdl/picture_decoder.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/sdl/picture_pixels.hpp"

namespace engine::sdl {

PictureDecoder::PictureDecoder() : worker_([this] { work(); }) {}

PictureDecoder::~PictureDecoder() {
  {
    const std::lock_guard hold(lock_);
    stopping_ = true;
  }
  queued_.notify_all();
  worker_.join();
}

DecodedPicture PictureDecoder::decode(const std::string& file) {
  return decodePictureFile(file);
}

void PictureDecoder::work() {
  // A file that is no picture leaves SDL's error text in storage of this thread's own, which SDL
  // frees only when asked: this thread is not one SDL started.
  struct ThreadStorage {
    ~ThreadStorage() { SDL_TLSCleanup(); }
  } const storage;
  std::unique_lock hold(lock_);
  while (true) {
    queued_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    // The newest first: a frame that names all its pictures takes them from the front, so the
    // two threads meet only at the end.
    const std::string file = std::move(queue_.back());
    queue_.pop_back();
    jobs_[file].state = State::Decoding;
    hold.unlock();
    DecodedPicture pixels = decode(file);
    hold.lock();
    ++decodes_;
    Job& job = jobs_[file];
    if (job.cancelled) {
      jobs_.erase(file);
    } else {
      job.result = std::move(pixels);
      job.state = State::Done;
    }
    finished_.notify_all();
  }
}

void PictureDecoder::ahead(const std::vector<std::filesystem::path>& files) {
  {
    // All queued at once, so that the worker wakes to the last of them.
    const std::lock_guard hold(lock_);
    for (const auto& file : files) {
      const auto [it, fresh] = jobs_.try_emplace(file.string());
      if (fresh) {
        queue_.push_back(file.string());
      } else {
        it->second.cancelled = false;
      }
    }
  }
  queued_.notify_one();
}

bool PictureDecoder::ready(const std::filesystem::path& file) const {
  const std::lock_guard hold(lock_);
  const auto it = jobs_.find(file.string());
  return it != jobs_.end() && it->second.state == State::Done;
}

DecodedPicture PictureDecoder::take(const std::filesystem::path& file) {
  const std::string key = file.string();
  std::unique_lock hold(lock_);
  auto it = jobs_.find(key);
  if (it != jobs_.end() && it->second.state == State::Queued) {
    // Not started: this thread decodes it rather than waiting for its turn.
    std::erase(queue_, key);
    jobs_.erase(it);
    it = jobs_.end();
  }
  if (it == jobs_.end()) {
    hold.unlock();
    DecodedPicture pixels = decode(key);
    hold.lock();
    ++decodes_;
    return pixels;
  }
  it->second.cancelled = false;
  finished_.wait(hold, [&] {
    const auto job = jobs_.find(key);
    return job == jobs_.end() || job->second.state == State::Done;
  });
  const auto job = jobs_.find(key);
  if (job == jobs_.end()) return {};
  DecodedPicture pixels = std::move(job->second.result);
  jobs_.erase(job);
  return pixels;
}

void PictureDecoder::cancel(const std::filesystem::path& file) {
  const std::lock_guard hold(lock_);
  const auto it = jobs_.find(file.string());
  if (it == jobs_.end()) return;
  switch (it->second.state) {
    case State::Queued:
      std::erase(queue_, it->first);
      jobs_.erase(it);
      return;
    case State::Decoding:
      it->second.cancelled = true;
      return;
    case State::Done:
      jobs_.erase(it);
      return;
  }
}

std::size_t PictureDecoder::waiting() const {
  const std::lock_guard hold(lock_);
  return static_cast<std::size_t>(
      std::count_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j.second.cancelled; }));
}

std::size_t PictureDecoder::decodes() const {
  const std::lock_guard hold(lock_);
  return decodes_;
}

}  // namespace engine::sdl
