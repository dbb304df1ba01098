#pragma once

#include <optional>

#include "engine/content_area.hpp"
#include "engine/display.hpp"
#include "engine/lifetime.hpp"
#include "engine/pictures_ahead.hpp"
#include "engine/sdl/font_book.hpp"
#include "engine/sdl/picture_library.hpp"
#include "engine/sdl/scaled_pictures.hpp"
#include "engine/sdl/text_textures.hpp"
#include "engine/stage.hpp"

namespace engine::sdl {

// Draws the display tree with an SDL renderer whose output is the device screen: the content
// area scaled by its pixels per unit and centred, on a white background. Drawing is clipped to
// the content area; the bands beside or above it stay dark. What lies outside the area or under
// a picture covering all of it is not drawn at all.
class TreeRenderer {
 public:
  // The pictures named in `ahead` are decoded beforehand, on a worker thread.
  TreeRenderer(SDL_Renderer* renderer, const Paths& paths, const PictureChanges& changes,
               PicturesAhead& ahead, const ContentArea& area, FontChoices fonts);

  // One frame: the dark bands, the default white background of the content area, then the
  // screens and the alerts above them.
  // nowMs moves the text caret's blink.
  void draw(Stage& stage, double nowMs);
  const PictureLibrary& pictures() const { return pictures_; }
  const ScaledPictures& scaledPictures() const { return scaledPictures_; }
  // The lines of text rendered and held.
  std::size_t textLines() const { return texts_.size(); }

 private:
  // What a node inherits from its ancestors.
  struct Layer {
    Transform toDevice;  // the node's parent's coordinates to device pixels
    float alpha = 1;
    std::optional<SDL_Rect> clip;
  };

  // The last node of the frame that covers the whole content area with opaque pixels, or null.
  const Node* findCover(const Node& node, const Transform& toDevice, float alpha);
  bool covers(const Node& node, const Transform& t, float alpha);
  void drawNode(const Node& node, const Layer& outer);
  void drawChildren(const Group& group, const Layer& layer);
  void drawLeaf(const Node& node, const Transform& t, float alpha);
  // A leaf hidden under the cover: its picture stays as one on show.
  void keepLeaf(const Node& node);
  void drawImage(const Image& image, const Transform& t, float alpha);
  void drawRect(const Rectangle& rect, const Transform& t, float alpha);
  void drawText(const Text& text, const Transform& t, float alpha);
  void drawSprite(const Sprite& sprite, const Transform& t, float alpha);
  void drawButton(const Button& button, const Transform& t, float alpha);
  void drawToggle(const Toggle& toggle, const Transform& t, float alpha);
  void drawField(const TextField& field, const Transform& t, float alpha);

  // A picture (or part of it) stretched over a rectangle in the node's units.
  void drawPicture(const Picture& picture, const SDL_Rect* part, const Rect& local,
                   const Transform& t, float alpha);
  // One line of text with its left edge at x and its top at y, in the node's units.
  // Returns its width in units.
  float drawLine(const Font& font, Color color, const std::string& line, float x, float y,
                 const Transform& t, float alpha);
  float lineWidth(const Font& font, Color color, const std::string& line);
  float lineHeightOf(const Font& font);
  // Where a node's mask lies, in the node's units.
  std::optional<Rect> maskBounds(const Node& node);
  SDL_FRect device(const Transform& t, const Rect& local) const;
  // Whether a device rectangle reaches into the current clip.
  bool shows(const SDL_FRect& r) const;
  // Whether the rows a device rectangle spans reach into the current clip, whatever its width.
  bool showsRows(const SDL_FRect& r) const;
  void applyClip(const std::optional<SDL_Rect>& clip);
  void followOutputScale();

  SDL_Renderer* renderer_;
  ContentArea area_;
  FontBook fonts_;
  PictureLibrary pictures_;
  ScaledPictures scaledPictures_;
  TextTextures texts_;
  SDL_FRect content_{};
  // The renderer's own scale from device pixels to its output (a resized window's).
  SDL_FPoint outputScale_{1, 1};
  // Drawing starts at this node; everything before it is hidden.
  const Node* cover_ = nullptr;
  double now_ = 0;
  std::optional<SDL_Rect> currentClip_;
  // Ends first, so that no name wanted later reaches a renderer that has gone.
  Lifetime lifetime_;
};

}  // namespace engine::sdl
