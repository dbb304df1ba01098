#pragma once

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

const char* phaseName(TouchPhase phase);

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  float x = 0, y = 0;            // content units, stage coordinates
  float xStart = 0, yStart = 0;  // where the touch began
};

}  // namespace engine
