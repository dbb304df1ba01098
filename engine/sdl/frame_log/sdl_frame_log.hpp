#pragma once

#include <functional>
#include <memory>

namespace bench {

// What one frame asked of SDL, recorded while it was drawn and replayed by SDL alone: the
// anchor a frame's cost is read against. The benchmark program stands in for SDL's drawing
// calls (copies, fills, triangles, clears and clips), so recording needs nothing of the renderer.
// Built into the benchmarks only, never into the game.
class SdlFrameLog {
 public:
  SdlFrameLog();
  ~SdlFrameLog();
  SdlFrameLog(const SdlFrameLog&) = delete;
  SdlFrameLog& operator=(const SdlFrameLog&) = delete;

  // Runs draw and keeps every drawing call it makes.
  void record(const std::function<void()>& draw);
  // Makes the same calls again, with the state each one had, straight to SDL.
  void replay() const;
  int copies() const;
  int calls() const;

  struct Calls;

 private:
  std::unique_ptr<Calls> calls_;
};

}  // namespace bench
