/*
 * Records the UI's draw calls as commands and measures text. Drawing calls only append to the
 * list, copying the text, so nothing is rasterized here. Both measuring functions lay text out in
 * whole pixels at the canvas scale, then divide by that scale to return canvas units.
 */
#include "runtime/render/canvas_draw.h"

#include <cmath>

#include "runtime/render/font.h"
#include "runtime/render/render_system.h"

namespace tf {

CanvasDraw* CanvasDraw::Current() {
  RenderSystem* r = RenderSystem::Current();
  return r ? &r->canvas() : nullptr;
}

void CanvasDraw::FillRect(CanvasRect rect, Color color) { commands_.emplace_back(FillCommand{rect, color}); }

void CanvasDraw::DrawSprite(CanvasRect rect, std::shared_ptr<const SpriteImage> sprite, Color tint) {
  // Recorded as a fill, so no SpriteCommand holds a null sprite.
  if (!sprite) {
    FillRect(rect, tint);
    return;
  }
  commands_.emplace_back(SpriteCommand{rect, std::move(sprite), tint});
}

void CanvasDraw::DrawText(std::string_view utf8, CanvasRect box, const TextStyle& style) {
  if (utf8.empty()) return;
  commands_.emplace_back(TextCommand{std::string(utf8), box, style});
}

Vec2 CanvasDraw::MeasureText(std::string_view utf8, float size, float wrapWidth) {
  RenderSystem* r = RenderSystem::Current();
  // 0.5 is the scale of the default picture, 540 pixels for 1080 units: size 48 then uses the
  // 24-pixel face.
  float scale = r ? r->canvasScale() : 0.5f;
  if (scale <= 0) return {};
  FontFace* face = Fonts::Face(int(std::lround(size * scale)));
  if (!face) return {};
  // Rounded down so wrapped lines don't exceed the requested width; 0 tells Layout not to wrap.
  int wrapPx = wrapWidth > 0 ? int(std::floor(wrapWidth * scale)) : 0;
  auto lines = Fonts::Layout(*face, utf8, wrapPx);
  int widest = 0;
  for (const TextLine& l : lines) widest = l.width > widest ? l.width : widest;
  return {float(widest) / scale, float(int(lines.size()) * face->lineSkip()) / scale};
}

CanvasRect CanvasDraw::TextBlock(std::string_view utf8, CanvasRect box, const TextStyle& style) {
  RenderSystem* r = RenderSystem::Current();
  float scale = r ? r->canvasScale() : 0.5f;
  // Nothing to draw gives an empty rectangle at the box's centre, whatever the alignment.
  if (scale <= 0 || utf8.empty()) return {box.x + box.w / 2, box.y + box.h / 2, 0, 0};
  FontFace* face = Fonts::Face(int(std::lround(style.size * scale)));
  if (!face) return {box.x + box.w / 2, box.y + box.h / 2, 0, 0};
  auto lines = Fonts::Layout(*face, utf8, style.wrap ? int(std::floor(box.w * scale)) : 0);
  int widest = 0;
  for (const TextLine& l : lines) widest = l.width > widest ? l.width : widest;
  const float w = float(widest) / scale;
  // Drops the gap below the last line: two lines with skip 28 and height 24 cover 56 - 4 = 52
  // pixels.
  const float h = float(int(lines.size()) * face->lineSkip() - (face->lineSkip() - face->height())) / scale;
  const float x = style.align == TextAlign::Left    ? box.x
                  : style.align == TextAlign::Right ? box.x + box.w - w
                                                    : box.x + (box.w - w) / 2;
  // With y up, Top subtracts the height from the box's upper edge. A block taller than the box
  // overflows it: Middle spills equally both ways.
  const float y = style.valign == TextVAlign::Top      ? box.y + box.h - h
                  : style.valign == TextVAlign::Bottom ? box.y
                                                       : box.y + (box.h - h) / 2;
  return {x, y, w, h};
}

} // namespace tf
