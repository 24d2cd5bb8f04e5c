#pragma once
// The UI canvas: what the UI toolkit draws through. Draw calls are recorded into a list during the
// frame (from Update, LateUpdate or any system's OnRender) and drawn on top of the world at the end
// of the frame (RenderSystem::OnEndOfFrame), in the order they were recorded; the list is emptied
// after each frame. Commands own copies of their data (text, shared sprites): nothing has to
// outlive the call.
//
// Coordinates are CANVAS UNITS, the UI's 1080 x 2160 reference canvas (runtime/input/viewport.h):
// origin at the bottom-left corner of the game's picture, x right, y up, the same space as anchors
// and UiRect offsets and as Input::ScreenToCanvas(pointer). The renderer maps the canvas onto
// the picture (540 x 1080 pixels by default: 1 unit = 0.5 pixel; the letterbox bars are not part
// of it). Font sizes are canvas units too; glyphs are rasterized at the resulting pixel size, so
// text stays sharp at any window size.
//
//   if (CanvasDraw* canvas = CanvasDraw::Current()) {
//     canvas->FillRect({40, 40, 400, 120}, Color(0, 0, 0, 0.5f));
//     canvas->DrawSprite({40, 200, 128, 128}, Assets::Find<SpriteImage>("pickup_crate"));
//     canvas->DrawText("Score 120", {40, 400, 600, 80},
//                      TextStyle{.size = 64, .color = Color::White(), .align = TextAlign::Center});
//   }
//
// Rectangles are axis-aligned; no clipping beyond the picture, no 9-slice, no rotation. Colours are
// straight RGBA in [0, 1]; alpha blends over what is below ("normal" blending).
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/math/color.h"
#include "runtime/math/vec.h"
#include "runtime/render/sprite_image.h"

namespace tf {

/// An axis-aligned rectangle in canvas units: (x, y) is the bottom-left corner, y up.
struct CanvasRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool operator==(const CanvasRect&) const = default;
};

enum class TextAlign { Left, Center, Right };   // horizontal placement of each line in the box
enum class TextVAlign { Top, Middle, Bottom };  // vertical placement of the block of lines

struct TextStyle {
  float size = 48;  // font size (em height) in canvas units, DejaVu Sans
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Middle;
  /// Break lines at spaces so that no line is wider than the box (a word longer than the box stays
  /// whole). An explicit '\n' always breaks.
  bool wrap = false;
};

class CanvasDraw {
public:
  struct FillCommand {
    CanvasRect rect;
    Color color;
  };
  struct SpriteCommand {
    CanvasRect rect;
    std::shared_ptr<const SpriteImage> sprite;  // stretched to fill the rectangle
    Color tint;                            // multiplies the sprite's colours (alpha too)
  };
  struct TextCommand {
    std::string text;  // UTF-8
    CanvasRect box;
    TextStyle style;
  };
  using Command = std::variant<FillCommand, SpriteCommand, TextCommand>;

  /// The canvas of the running engine's RenderSystem, or null when the engine has none (logic-only
  /// tests): UI code then skips drawing.
  static CanvasDraw* Current();

  /// A filled rectangle.
  void FillRect(CanvasRect rect, Color color);
  /// The whole sprite stretched into `rect`, its colours multiplied by `tint`. A null sprite draws
  /// a plain rectangle of `tint` (a UI image without a sprite).
  void DrawSprite(CanvasRect rect, std::shared_ptr<const SpriteImage> sprite, Color tint = Color::White());
  /// Text placed inside `box` by the style's alignment. Lines that do not fit vertically are still
  /// drawn: the box only places the text.
  void DrawText(std::string_view utf8, CanvasRect box, const TextStyle& style);

  /// Width and height in canvas units that DrawText covers for `utf8` at `size`: the widest line,
  /// and the number of lines times the line height. With wrapWidth > 0, lines break as with
  /// TextStyle::wrap in a box that wide. Works without a RenderSystem (the font loads on first use).
  static Vec2 MeasureText(std::string_view utf8, float size, float wrapWidth = 0);
  /// The rectangle (canvas units, y up) that DrawText's lines cover in `box`: as wide as the widest
  /// line and as high as the lines' faces (the last line without its line gap), placed as the
  /// renderer places them. Works without a RenderSystem, like MeasureText.
  static CanvasRect TextBlock(std::string_view utf8, CanvasRect box, const TextStyle& style);

  /// The commands recorded this frame, in order (the renderer draws them; tests inspect them).
  const std::vector<Command>& commands() const { return commands_; }
  void Clear() { commands_.clear(); }

private:
  std::vector<Command> commands_;
};

} // namespace tf
