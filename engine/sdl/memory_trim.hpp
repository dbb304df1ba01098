#pragma once

namespace engine::sdl {

// Hands the memory freed so far back to the system: pictures are big enough that what a left
// screen's pictures held would otherwise stay resident between the allocator's other blocks.
void handBackMemory();

}  // namespace engine::sdl
