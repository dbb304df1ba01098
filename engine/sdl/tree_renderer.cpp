/*
 * Draws a node tree through an SDL renderer, back to front, one call of draw per frame. Before the
 * walk, draw looks for the topmost leaf that hides the whole content area; drawNode then only
 * marks pictures beneath it as in use and starts drawing at that leaf. Transform, alpha and clip
 * travel down the tree in a Layer, while cover_ and currentClip_ are state the whole walk shares
 * and changes. Pictures, scaled copies and text lines come from caches, which are told of the
 * frame's end once the last node is drawn.
 */
#include "engine/sdl/tree_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/sdl/shapes.hpp"

namespace engine::sdl {

namespace {

// Rounds to nearest: 255 at alpha 0.5 gives 128, and at 0.999 still 255, which covers and
// drawPicture then take as opaque.
Uint8 scaled(Uint8 value, float alpha) {
  return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * value));
}

// The bands beside or above the content area where the screen's shape differs from it.
constexpr Color kBandColour{18, 22, 30, 255};
// Room for the scaled copies of a few screens' pictures at a phone's size.
constexpr std::size_t kScaledBudgetBytes = 24u << 20;

// Rounds the edges outwards rather than the size: x 10.6 with w 5 ends at 15.6, so the result is x
// 10, w 6. Rounding the width alone would give 5 and lose the last pixel.
SDL_Rect enclosing(const SDL_FRect& r) {
  const int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
  return {x, y, static_cast<int>(std::ceil(r.x + r.w)) - x,
          static_cast<int>(std::ceil(r.y + r.h)) - y};
}

}  // namespace

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, const Paths& paths,
                           const PictureChanges& changes, PicturesAhead& ahead,
                           const ContentArea& area, FontChoices fonts)
    : renderer_(renderer),
      area_(area),
      fonts_(std::move(fonts)),
      pictures_(renderer, paths, changes, area.variantSuffix()),
      scaledPictures_(renderer, kScaledBudgetBytes),
      texts_(renderer, fonts_) {
  // The callback holds this, so it is registered under lifetime_'s owner, and only once pictures_
  // has been built.
  ahead.listen(lifetime_.owner(), [this](std::vector<PicturesAhead::Wanted> wanted) {
    pictures_.ahead(std::move(wanted));
  });
}

// Scaled copies are made in output pixels, so a new render scale leaves the kept ones at the wrong
// size. It has to run before the tree is drawn, because drawPicture multiplies by outputScale_.
void TreeRenderer::followOutputScale() {
  SDL_FPoint scale{1, 1};
  SDL_RenderGetScale(renderer_, &scale.x, &scale.y);
  if (scale.x == outputScale_.x && scale.y == outputScale_.y) return;
  outputScale_ = scale;
  scaledPictures_.clear();
}

void TreeRenderer::draw(Stage& stage, double nowMs) {
  now_ = nowMs;
  // Comes before findCover, which already looks pictures up.
  pictures_.collectAhead();
  followOutputScale();
  // The remembered clip and the renderer's are reset together: applyClip skips its SDL call when
  // the remembered one matches.
  currentClip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kBandColour.r, kBandColour.g, kBandColour.b, 255);
  SDL_RenderClear(renderer_);
  // Nothing is drawn outside the content area: a screen shape the game was not laid out for
  // gets plain bands rather than the edges of whatever reaches past it.
  const SDL_Rect content =
      enclosing({area_.offset.x, area_.offset.y, area_.size.width * area_.pixelsPerUnit,
                 area_.size.height * area_.pixelsPerUnit});
  // Set before findCover, because covers measures nodes against it.
  content_ = {static_cast<float>(content.x), static_cast<float>(content.y),
              static_cast<float>(content.w), static_cast<float>(content.h)};
  Layer screen;
  screen.toDevice = {area_.pixelsPerUnit, area_.pixelsPerUnit, area_.offset.x, area_.offset.y};
  screen.clip = content;
  // With a cover the white ground is not needed, as the cover hides all of it.
  cover_ = findCover(stage.root(), screen.toDevice, 1);
  if (!cover_) {
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderFillRect(renderer_, &content);
  }
  drawNode(stage.root(), screen);
  applyClip(std::nullopt);
  // These follow the walk because each cache decides what to let go by what has been drawn.
  texts_.endFrame();
  scaledPictures_.endFrame();
  pictures_.endFrame();
}

// Tells whether a leaf hides every pixel of content_. Mirrored nodes are refused, since the edge
// tests below take r.x and r.y as the left and top. The picture is looked up last, so an image too
// small to cover is not fetched from here.
bool TreeRenderer::covers(const Node& node, const Transform& t, float alpha) {
  if (scaled(255, alpha) != 255 || node.mask || t.scaleX < 0 || t.scaleY < 0) return false;
  if (node.kind() == NodeKind::Rect) {
    const auto& rect = static_cast<const Rectangle&>(node);
    if (rect.fill.a != 255) return false;
  } else if (node.kind() != NodeKind::Image) {
    return false;
  }
  const SDL_FRect r = device(t, node.localBounds());
  if (r.x > content_.x || r.y > content_.y || r.x + r.w < content_.x + content_.w ||
      r.y + r.h < content_.y + content_.h) {
    return false;
  }
  if (node.kind() == NodeKind::Rect) return true;
  const auto& image = static_cast<const Image&>(node);
  const Picture& p = pictures_.picture(image.file(), image.folder());
  return p.texture && p.opaque;
}

// Skips hidden, dead and faint nodes by the same tests as drawNode. The two must agree: a cover
// that drawNode never reached would leave cover_ set, and nothing after it would be drawn.
const Node* TreeRenderer::findCover(const Node& node, const Transform& toDevice, float alpha) {
  if (!node.visible || !node.alive()) return nullptr;
  alpha *= node.alpha;
  if (alpha <= 0.001f) return nullptr;
  const Transform t = toDevice.then(node.localTransform());
  if (!isContainer(node)) return covers(node, t, alpha) ? &node : nullptr;
  // What a scroll area or a mask clips covers no more than its window.
  if (node.kind() == NodeKind::Scroll || node.mask) return nullptr;
  const auto& children = static_cast<const Group&>(node).children();
  const Transform inner = t.then(node.childTransform());
  // Later children are drawn over earlier ones, so the search runs backwards and the first cover
  // found is the one that hides the most.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (const Node* cover = findCover(**it, inner, alpha)) return cover;
  }
  return nullptr;
}

SDL_FRect TreeRenderer::device(const Transform& t, const Rect& local) const {
  const Rect r = t.apply(local);
  return {r.x, r.y, r.width, r.height};
}

// Ordering the edges first lets a negative size work: x 100 with w -40 spans 60 to 100. A
// rectangle that merely touches the clip's edge does not count as shown.
bool TreeRenderer::shows(const SDL_FRect& r) const {
  if (!currentClip_) return true;
  const SDL_Rect& c = *currentClip_;
  const float x0 = std::min(r.x, r.x + r.w), x1 = std::max(r.x, r.x + r.w);
  const float y0 = std::min(r.y, r.y + r.h), y1 = std::max(r.y, r.y + r.h);
  return x1 > c.x && y1 > c.y && x0 < c.x + c.w && y0 < c.y + c.h;
}

// Looks at height only, for drawText asks before it knows a line's width. A rectangle of no width
// starting at the clip's left edge would fail the test in shows.
bool TreeRenderer::showsRows(const SDL_FRect& r) const {
  if (!currentClip_) return true;
  const SDL_Rect& c = *currentClip_;
  const float y0 = std::min(r.y, r.y + r.h), y1 = std::max(r.y, r.y + r.h);
  return y1 > c.y && y0 < c.y + c.h;
}

// Skips the SDL call when the clip is unchanged, which is right only while currentClip_ mirrors
// the renderer. Code that sets the renderer's clip itself must update currentClip_ too.
void TreeRenderer::applyClip(const std::optional<SDL_Rect>& clip) {
  const auto same = [](const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
  };
  if (clip.has_value() == currentClip_.has_value() && (!clip || same(*clip, *currentClip_))) return;
  currentClip_ = clip;
  SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

std::optional<Rect> TreeRenderer::maskBounds(const Node& node) {
  if (!node.mask) return std::nullopt;
  const Mask& m = *node.mask;
  const Picture& p = pictures_.picture(m.file, Folder::Resource);
  // File pixels become units through the density: 200 pixels at density 2 with scaleX 0.5 make 50
  // units.
  const float w = p.width / p.density * std::abs(m.scaleX);
  const float h = p.height / p.density * std::abs(m.scaleY);
  const Point c = node.localBounds().centre();
  return Rect{c.x + m.x - w / 2, c.y + m.y - h / 2, w, h};
}

void TreeRenderer::drawNode(const Node& node, const Layer& outer) {
  if (!node.visible || !node.alive()) return;
  // Reaching the cover ends the hidden part of the walk: leaves before it went to keepLeaf, while
  // this one and those after it are drawn.
  if (&node == cover_) cover_ = nullptr;
  const float alpha = outer.alpha * node.alpha;
  if (alpha <= 0.001f) return;
  const Transform t = outer.toDevice.then(node.localTransform());

  // Scroll areas clip to their window; masked objects other than pictures clip to the mask.
  std::optional<Rect> clipLocal;
  if (node.kind() == NodeKind::Scroll) clipLocal = node.localBounds();
  if (node.mask && node.kind() != NodeKind::Image) {
    const auto m = maskBounds(node);
    // A masked scroll area shows only where its window and its mask overlap; otherwise whichever
    // one exists is the clip.
    clipLocal = clipLocal && m ? clipLocal->intersected(*m) : m;
  }
  Layer inner{t.then(node.childTransform()), alpha, outer.clip};
  if (clipLocal) {
    SDL_Rect own = enclosing(device(t, *clipLocal));
    // With no overlap the whole subtree is skipped, so its pictures are not counted as drawn in
    // this frame either.
    if (outer.clip && !SDL_IntersectRect(&*outer.clip, &own, &own)) return;
    if (own.w <= 0 || own.h <= 0) return;
    inner.clip = own;
  }
  applyClip(inner.clip);

  // Painted before the children so that it lies beneath them, and placed with t rather than
  // inner.toDevice, so the transform applied to the children does not move it.
  if (node.kind() == NodeKind::Scroll && !cover_) {
    const auto& scroll = static_cast<const ScrollView&>(node);
    if (!scroll.hideBackground) {
      Color c = scroll.background;
      c.a = scaled(c.a, alpha);
      fillRect(renderer_, device(t, node.localBounds()), c);
    }
  }
  if (isContainer(node)) {
    drawChildren(static_cast<const Group&>(node), inner);
  } else if (!cover_) {
    drawLeaf(node, t, alpha);
  } else {
    keepLeaf(node);
  }
}

// Counts the pictures of a hidden leaf as used, so that endFrame does not let them go while the
// cover is up and they need no new decoding when it leaves. The other kinds are passed over.
void TreeRenderer::keepLeaf(const Node& node) {
  switch (node.kind()) {
    case NodeKind::Image: {
      const auto& image = static_cast<const Image&>(node);
      return pictures_.keep(image.file(), image.folder());
    }
    case NodeKind::Button:
      return pictures_.keep(static_cast<const Button&>(node).picture(), Folder::Resource);
    case NodeKind::Sprite:
      return pictures_.keep(static_cast<const Sprite&>(node).sheet().imageFile(), Folder::Resource);
    default:
      return;
  }
}

void TreeRenderer::drawChildren(const Group& group, const Layer& layer) {
  for (const auto& child : group.children()) {
    drawNode(*child, layer);
    // A child with a window or mask of its own leaves its narrower clip set; this puts the group's
    // back.
    applyClip(layer.clip);
  }
}

void TreeRenderer::drawLeaf(const Node& node, const Transform& t, float alpha) {
  switch (node.kind()) {
    case NodeKind::Image:
      return drawImage(static_cast<const Image&>(node), t, alpha);
    case NodeKind::Rect:
      return drawRect(static_cast<const Rectangle&>(node), t, alpha);
    case NodeKind::Text:
      return drawText(static_cast<const Text&>(node), t, alpha);
    case NodeKind::Sprite:
      return drawSprite(static_cast<const Sprite&>(node), t, alpha);
    case NodeKind::Button:
      return drawButton(static_cast<const Button&>(node), t, alpha);
    case NodeKind::CheckBox:
    case NodeKind::Radio:
      return drawToggle(static_cast<const Toggle&>(node), t, alpha);
    case NodeKind::Field:
      return drawField(static_cast<const TextField&>(node), t, alpha);
    case NodeKind::Group:
    case NodeKind::Scroll:
      return;
  }
}

// Draws a picture, or the part of it in file pixels, over a rectangle in local units. It prefers a
// copy already scaled to the drawn size and stretches the original when there is none.
void TreeRenderer::drawPicture(const Picture& picture, const SDL_Rect* part, const Rect& local,
                               const Transform& t, float alpha) {
  if (!picture.texture || local.empty()) return;
  const SDL_FRect dst = device(t, local);
  if (!shows(dst)) return;
  // The size the renderer will draw at, truncated as it truncates.
  const int w = static_cast<int>(std::abs(dst.w) * outputScale_.x);
  const int h = static_cast<int>(std::abs(dst.h) * outputScale_.y);
  const int partW = part ? part->w : picture.width, partH = part ? part->h : picture.height;
  SDL_Texture* texture = picture.texture;
  // At its own size a picture needs no copy. Otherwise scaled may still answer null, as it does
  // the first time a size is asked for, and the original is stretched.
  if (w != partW || h != partH) {
    if (SDL_Texture* copy = scaledPictures_.scaled(picture, part, w, h)) {
      texture = copy;
      // The copy holds just the requested part, so all of it is drawn.
      part = nullptr;
    }
  }
  // Copies are made unflipped, so the flip applies to them as well.
  int flip = SDL_FLIP_NONE;
  if (t.scaleX < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (t.scaleY < 0) flip |= SDL_FLIP_VERTICAL;
  // Textures are shared between nodes and keep the modes of their last draw, and making a scaled
  // copy changes the source's modes too. Both are therefore set on every draw, after the call to
  // scaled.
  const Uint8 a = scaled(255, alpha);
  // Copying an opaque picture is far cheaper than blending it, for the software renderer most.
  SDL_SetTextureBlendMode(texture,
                          picture.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_RenderCopyExF(renderer_, texture, part, &dst, 0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

// A mask is already worked into the alpha of the masked picture, which is why drawNode does not
// clip images to theirs.
void TreeRenderer::drawImage(const Image& image, const Transform& t, float alpha) {
  const Picture& p = image.mask
                         ? pictures_.masked(image.file(), image.folder(), *image.mask, image.size())
                         : pictures_.picture(image.file(), image.folder());
  drawPicture(p, nullptr, image.localBounds(), t, alpha);
}

void TreeRenderer::drawRect(const Rectangle& rect, const Transform& t, float alpha) {
  const SDL_FRect box = device(t, rect.localBounds());
  Color fill = rect.fill;
  fill.a = scaled(fill.a, alpha);
  fillRect(renderer_, box, fill);
  if (rect.strokeWidth > 0 && rect.stroke.a > 0) {
    Color stroke = rect.stroke;
    stroke.a = scaled(stroke.a, alpha);
    // The stroke follows the horizontal scale but stays at least a pixel wide: 2 units at scale
    // 0.25 would be 0.5 and is drawn as 1.
    const float width = std::max(1.0f, rect.strokeWidth * std::abs(t.scaleX));
    strokeRect(renderer_, box, width, stroke);
  }
}

void TreeRenderer::drawSprite(const Sprite& sprite, const Transform& t, float alpha) {
  const SpriteFrame& f = sprite.sheet().frame(sprite.frame());
  const Picture& p = pictures_.picture(sprite.sheet().imageFile(), Folder::Resource);
  const float d = p.density;
  // The sheet's coordinates are in pixels of the plain file, so they grow with the density: x 10
  // and width 32 become 20 and 64 at density 2.
  const SDL_Rect part{static_cast<int>(std::lround(f.texture.x * d)),
                      static_cast<int>(std::lround(f.texture.y * d)),
                      static_cast<int>(std::lround(f.texture.width * d)),
                      static_cast<int>(std::lround(f.texture.height * d))};
  // The visible pixels sit at their place inside the untrimmed frame, which the anchor places.
  const Rect box = sprite.localBounds();
  // A frame without a colour rectangle is drawn from the box's corner at its texture size. With
  // one at x 4, y 6, the drawing starts 4 and 6 units into the box.
  const bool hasColor = f.color.width > 0 && f.color.height > 0;
  const Rect local{box.x + (hasColor ? f.color.x : 0), box.y + (hasColor ? f.color.y : 0),
                   hasColor ? f.color.width : f.texture.width,
                   hasColor ? f.color.height : f.texture.height};
  drawPicture(p, &part, local, t, alpha);
}

// Gives the width in units: a texture of 60 pixels at 2 pixels per unit is 30. The colour is
// needed because lines are kept per colour, and drawLine must ask for the same one.
float TreeRenderer::lineWidth(const Font& font, Color color, const std::string& line) {
  // The texture drawn next, so measuring costs no shaping of its own.
  const LineTexture tex =
      texts_.line(font.name, fontPixels(font.size, area_.pixelsPerUnit), line, color);
  return tex.width / area_.pixelsPerUnit;
}

// Falls back to the nominal font size when the font cannot be opened, so lines still have a
// height.
float TreeRenderer::lineHeightOf(const Font& font) {
  TTF_Font* f = fonts_.open(font, area_.pixelsPerUnit);
  return f ? TTF_FontHeight(f) / area_.pixelsPerUnit : font.size;
}

// Returns the line's width in units even when the clip hides it, so a caller can still place what
// follows. It is 0 when there is no texture.
float TreeRenderer::drawLine(const Font& font, Color color, const std::string& line, float x,
                             float y, const Transform& t, float alpha) {
  const LineTexture tex =
      texts_.line(font.name, fontPixels(font.size, area_.pixelsPerUnit), line, color);
  if (!tex.texture) return 0;
  const float w = tex.width / area_.pixelsPerUnit, h = tex.height / area_.pixelsPerUnit;
  const SDL_FRect dst = device(t, {x, y, w, h});
  if (!shows(dst)) return w;
  // Only the alpha is set here, as the line was rendered in its colour.
  SDL_SetTextureAlphaMod(tex.texture, scaled(color.a, alpha));
  SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
  return w;
}

void TreeRenderer::drawText(const Text& text, const Transform& t, float alpha) {
  const Rect box = text.localBounds();
  const Text::Style& style = text.style();
  float y = box.y;
  for (const std::string& line : text.lines()) {
    // A line above or below what is shown is not even rendered: a text of thousands of lines
    // (a reply's field of a few hundred kilobytes) would otherwise make and keep a texture of
    // each, hundreds of megabytes.
    if (!showsRows(device(t, {box.x, y, 0, text.lineHeight()}))) {
      // Skipped lines still move y on, so those after them keep their places.
      y += text.lineHeight();
      continue;
    }
    float x = box.x;
    // Left-aligned lines need no measuring. For the others, a line of 140 in a box of 200 leaves
    // 60 to spare: centred it starts 30 in, right-aligned 60. A line wider than the box gives a
    // negative spare and starts left of it.
    if (style.align != TextAlign::Left) {
      const float spare = box.width - lineWidth(style.font, style.color, line);
      x += style.align == TextAlign::Center ? spare / 2 : spare;
    }
    drawLine(style.font, style.color, line, x, y, t, alpha);
    y += text.lineHeight();
  }
}

}  // namespace engine::sdl
