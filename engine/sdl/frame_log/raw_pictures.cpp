/*
 * Opens a window with a software renderer, then for each batch drains the event queue, clears to
 * white, decodes and draws that batch's files, presents, and reports the batch index. The inner
 * scope owns the window, renderer and textures, so they are gone before SDL_Quit runs.
 */
#include "engine/sdl/frame_log/raw_pictures.hpp"

#include <SDL_image.h>

#include "engine/sdl/sdl_handles.hpp"
#include "engine/sdl/window_session.hpp"

namespace bench {

using namespace engine::sdl;

bool rawPictures(const engine::DeviceInfo& device,
                 const std::vector<std::vector<std::string>>& batches,
                 const std::function<void(std::size_t)>& shown) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  bool ok = false;
  {
    const SDL_Point size = fittedWindowSize(device);
    const WindowPtr window(SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            size.x, size.y, SDL_WINDOW_RESIZABLE));
    const RendererPtr renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE)
                                      : nullptr);
    if (renderer) {
      ok = true;
      SDL_RenderSetLogicalSize(renderer.get(), device.screenWidth, device.screenHeight);
      // Declared after the renderer, so the textures are destroyed before it; SDL frees a
      // renderer's textures along with it, and destroying them later would touch freed memory.
      std::vector<TexturePtr> textures;
      for (std::size_t i = 0; i < batches.size(); ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer.get(), 255, 255, 255, 255);
        SDL_RenderClear(renderer.get());
        for (const std::string& file : batches[i]) {
          const SurfacePtr pixels(IMG_Load(file.c_str()));
          // A picture that cannot be decoded is left out; the frame is still presented and the
          // result stays true.
          if (!pixels) continue;
          TexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), pixels.get()));
          if (!texture) continue;
          const SDL_Rect dst{0, 0, pixels->w, pixels->h};
          SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &dst);
          textures.push_back(std::move(texture));
        }
        SDL_RenderPresent(renderer.get());
        shown(i);
      }
    }
  }
  SDL_Quit();
  return ok;
}

}  // namespace bench
