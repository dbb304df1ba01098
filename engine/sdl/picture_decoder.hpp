#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/sdl/picture_pixels.hpp"

namespace engine::sdl {

// Decodes picture files: those asked for ahead on a worker thread of its own, the others on the
// thread that takes them. A file asked for ahead is decoded once however it is taken; taking it
// while the worker is at it waits for the worker. Only pixels are made here: textures belong to
// the event thread.
class PictureDecoder {
 public:
  PictureDecoder();
  // The worker finishes the file it is at; pixels nobody took are freed.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Queues the files for the worker, but those queued or decoded already; the worker starts
  // from the last.
  void ahead(const std::vector<std::filesystem::path>& files);
  // Whether a file asked for ahead is decoded and waiting to be taken.
  bool ready(const std::filesystem::path& file) const;
  // The file's pixels: decoded ahead, or decoded now on this thread.
  DecodedPicture take(const std::filesystem::path& file);
  // Gives up a file asked for ahead: it leaves the queue, or its pixels are freed once decoded.
  void cancel(const std::filesystem::path& file);
  // Files asked for ahead and not yet taken or given up.
  std::size_t waiting() const;
  // Files decoded so far, on either thread.
  std::size_t decodes() const;

 private:
  enum class State { Queued, Decoding, Done };
  struct Job {
    State state = State::Queued;
    bool cancelled = false;
    DecodedPicture result;
  };

  void work();
  DecodedPicture decode(const std::string& file);

  mutable std::mutex lock_;
  std::condition_variable queued_, finished_;
  std::unordered_map<std::string, Job> jobs_;
  std::deque<std::string> queue_;
  std::size_t decodes_ = 0;
  bool stopping_ = false;
  // Started last, once everything it uses exists.
  std::thread worker_;
};

}  // namespace engine::sdl
