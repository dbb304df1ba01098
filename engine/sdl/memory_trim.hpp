#pragma once

namespace engine::sdl {

// Hands the memory freed so far back to the system: pictures are big enough that what a left
// screen's pictures held would otherwise stay resident between the allocator's other blocks.
void handBackMemory();
// Pictures come and go in blocks of megabytes: each block bigger than a small picture is mapped
// on its own, so freeing it gives it back at once instead of leaving a hole the allocator keeps.
// For the whole process; the run loop sets it before anything is drawn.
void mapBigBlocksApart();

}  // namespace engine::sdl
