/*
 * Tunes glibc's allocator to return freed memory; with other C libraries both functions do
 * nothing.
 */
#include "engine/sdl/memory_trim.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

void handBackMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void mapBigBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace engine::sdl
