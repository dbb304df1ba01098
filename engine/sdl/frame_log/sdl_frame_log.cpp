#include "engine/sdl/frame_log/sdl_frame_log.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <optional>
#include <variant>
#include <vector>

namespace bench {

namespace {

// Colour and blend mode live in the renderer rather than in the call, so fills and triangles keep
// them as they stood at that moment.
struct DrawState {
  SDL_Color colour{};
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};
// Handles are borrowed, not owned: the renderer and texture must still exist when the log is
// replayed.
struct Copy {
  SDL_Renderer* renderer;
  SDL_Texture* texture;
  std::optional<SDL_Rect> src;
  SDL_FRect dst;
  SDL_RendererFlip flip;
  SDL_BlendMode blend;
  Uint8 alpha;
};
struct Fill {
  SDL_Renderer* renderer;
  DrawState state;
  std::optional<SDL_FRect> rect;  // none: the whole target is cleared
};
// The arrays are copies, because the caller's own need last only as long as its call.
struct Triangles {
  SDL_Renderer* renderer;
  DrawState state;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};
struct Clip {
  SDL_Renderer* renderer;
  std::optional<SDL_Rect> rect;
};
using Call = std::variant<Copy, Fill, Triangles, Clip>;

// The real SDL behind the stand-ins below.
template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
using CopyF = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
using CopyExF = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                        const SDL_FPoint*, SDL_RendererFlip);
using FillRectF = int (*)(SDL_Renderer*, const SDL_FRect*);
using FillRect = int (*)(SDL_Renderer*, const SDL_Rect*);
using Clear = int (*)(SDL_Renderer*);
using SetClip = int (*)(SDL_Renderer*, const SDL_Rect*);
using Geometry = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);

// Looked up once at static initialisation, so neither drawing nor replay pays for a symbol search.
const CopyF realCopyF = real<CopyF>("SDL_RenderCopyF");
const CopyExF realCopyExF = real<CopyExF>("SDL_RenderCopyExF");
const FillRectF realFillRectF = real<FillRectF>("SDL_RenderFillRectF");
const FillRect realFillRect = real<FillRect>("SDL_RenderFillRect");
const Clear realClear = real<Clear>("SDL_RenderClear");
const SetClip realSetClip = real<SetClip>("SDL_RenderSetClipRect");
const Geometry realGeometry = real<Geometry>("SDL_RenderGeometry");

// The log being recorded into, if any: SDL's calls carry no place for it.
SdlFrameLog::Calls* recording = nullptr;

DrawState drawState(SDL_Renderer* r) {
  DrawState s;
  SDL_GetRenderDrawColor(r, &s.colour.r, &s.colour.g, &s.colour.b, &s.colour.a);
  SDL_GetRenderDrawBlendMode(r, &s.blend);
  return s;
}

void apply(SDL_Renderer* r, const DrawState& s) {
  SDL_SetRenderDrawColor(r, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
  SDL_SetRenderDrawBlendMode(r, s.blend);
}

}  // namespace

struct SdlFrameLog::Calls {
  std::vector<Call> calls;
  int copies = 0;
  void add(Call c) {
    // The bool adds 1 for a Copy and 0 for the rest: two copies, a fill and a clip give copies 2
    // and calls 4.
    copies += std::holds_alternative<Copy>(c);
    calls.push_back(std::move(c));
  }
  void copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
            SDL_RendererFlip flip) {
    // dst is dereferenced without a check; the callers test it first. The 255 and the blend mode
    // are starting values that the texture's own settings replace.
    Copy c{r, t, std::nullopt, *dst, flip, SDL_BLENDMODE_NONE, 255};
    if (src) c.src = *src;
    SDL_GetTextureBlendMode(t, &c.blend);
    SDL_GetTextureAlphaMod(t, &c.alpha);
    add(c);
  }
};

SdlFrameLog::SdlFrameLog() : calls_(std::make_unique<Calls>()) {}
SdlFrameLog::~SdlFrameLog() {
  if (recording == calls_.get()) recording = nullptr;
}

void SdlFrameLog::record(const std::function<void()>& draw) {
  calls_->calls.clear();
  calls_->copies = 0;
  recording = calls_.get();
  draw();
  recording = nullptr;
}

int SdlFrameLog::copies() const {
  return calls_->copies;
}
int SdlFrameLog::calls() const {
  return static_cast<int>(calls_->calls.size());
}

void SdlFrameLog::replay() const {
  SDL_Renderer* last = nullptr;
  for (const Call& call : calls_->calls) {
    if (const auto* c = std::get_if<Copy>(&call)) {
      // Blend and alpha belong to the texture, which may have changed since, or been drawn twice
      // in one frame with different values, so they are set before each copy.
      SDL_SetTextureBlendMode(c->texture, c->blend);
      SDL_SetTextureAlphaMod(c->texture, c->alpha);
      const SDL_Rect* src = c->src ? &*c->src : nullptr;
      if (c->flip == SDL_FLIP_NONE) {
        realCopyF(c->renderer, c->texture, src, &c->dst);
      } else {
        realCopyExF(c->renderer, c->texture, src, &c->dst, 0, nullptr, c->flip);
      }
      last = c->renderer;
    } else if (const auto* f = std::get_if<Fill>(&call)) {
      apply(f->renderer, f->state);
      if (f->rect) {
        realFillRectF(f->renderer, &*f->rect);
      } else {
        realClear(f->renderer);
      }
      last = f->renderer;
    } else if (const auto* g = std::get_if<Triangles>(&call)) {
      apply(g->renderer, g->state);
      realGeometry(g->renderer, nullptr, g->vertices.data(), static_cast<int>(g->vertices.size()),
                   g->indices.empty() ? nullptr : g->indices.data(),
                   static_cast<int>(g->indices.size()));
      last = g->renderer;
    } else if (const auto* k = std::get_if<Clip>(&call)) {
      realSetClip(k->renderer, k->rect ? &*k->rect : nullptr);
      last = k->renderer;
    }
  }
  // SDL may queue render commands; the flush makes the work happen inside replay instead of at a
  // later present.
  if (last) SDL_RenderFlush(last);
}

}  // namespace bench

namespace bench {
namespace {
// Runs SDL's own call with recording paused, so a call it makes in turn is not noted twice.
template <class F, class... A>
int passOn(F f, A... args) {
  SdlFrameLog::Calls* const paused = recording;
  recording = nullptr;
  const int result = f(args...);
  recording = paused;
  return result;
}
}  // namespace
}  // namespace bench

// Stand-ins for SDL's drawing calls: each passes straight on to SDL, and is noted while a frame
// is being recorded.
extern "C" {

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  // Without dst the copy is forwarded but not noted, since an entry holds a definite rectangle.
  if (bench::recording && dst) bench::recording->copy(r, t, src, dst, SDL_FLIP_NONE);
  return bench::passOn(bench::realCopyF, r, t, src, dst);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                      double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
  if (bench::recording && dst) bench::recording->copy(r, t, src, dst, flip);
  return bench::passOn(bench::realCopyExF, r, t, src, dst, angle, centre, flip);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  if (bench::recording && rect) bench::recording->add(bench::Fill{r, bench::drawState(r), *rect});
  return bench::passOn(bench::realFillRectF, r, rect);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  if (bench::recording && rect) {
    // Widened to floats so that integer and float fills share one entry type and replay through
    // one function.
    const SDL_FRect f{static_cast<float>(rect->x), static_cast<float>(rect->y),
                      static_cast<float>(rect->w), static_cast<float>(rect->h)};
    bench::recording->add(bench::Fill{r, bench::drawState(r), f});
  }
  return bench::passOn(bench::realFillRect, r, rect);
}

int SDL_RenderClear(SDL_Renderer* r) {
  if (bench::recording) bench::recording->add(bench::Fill{r, bench::drawState(r), std::nullopt});
  return bench::passOn(bench::realClear, r);
}

int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
  if (bench::recording) {
    bench::Clip c{r, std::nullopt};
    if (rect) c.rect = *rect;
    bench::recording->add(c);
  }
  return bench::passOn(bench::realSetClip, r, rect);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* vertices, int count,
                       const int* indices, int indexCount) {
  // Only untextured geometry is noted, which is why replay passes a null texture.
  if (bench::recording && !t) {
    bench::Triangles g{r, bench::drawState(r), {vertices, vertices + count}, {}};
    if (indices) g.indices.assign(indices, indices + indexCount);
    bench::recording->add(std::move(g));
  }
  return bench::passOn(bench::realGeometry, r, t, vertices, count, indices, indexCount);
}

}  // extern "C"
