#pragma once
// DejaVu Sans through SDL2_ttf: one face per pixel size, each glyph rasterized once into an alpha
// mask and kept. Text layout (lines, wrapping, widths) is done here so that measuring and drawing
// agree to the pixel. Opened on first use; no SDL video is needed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace tf {

struct Glyph {
  int advance = 0;               // pixels to the next pen position
  int width = 0, height = 0;     // mask size
  int left = 0;                  // mask's left edge relative to the pen position
  std::vector<uint8_t> alpha;    // coverage 0..255, top row first; height = the face's height
};

class FontFace {
public:
  FontFace(TTF_Font* font, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int pixelSize() const { return pixelSize_; }
  int height() const { return height_; }      // mask height (ascent + descent)
  int lineSkip() const { return lineSkip_; }  // distance between baselines
  const Glyph& GetGlyph(uint32_t codepoint);
  int Kerning(uint32_t previous, uint32_t next) const;

private:
  TTF_Font* font_;
  int pixelSize_;
  int height_ = 0, lineSkip_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
};

struct TextLine {
  std::u32string text;
  int width = 0;  // pixels
};

class Fonts {
public:
  /// The face at `pixelSize` (clamped to 4..512), or null when the font file cannot be opened (the
  /// failure is logged once with the paths tried; text is then skipped).
  static FontFace* Face(int pixelSize);
  /// Where the font is looked for: $TREADFIRE_FONT, then the system's DejaVu Sans.
  static std::vector<std::filesystem::path> Candidates();

  /// Breaks `utf8` into lines: at '\n', and with wrapWidth > 0 (pixels) at spaces so that no line
  /// is wider than wrapWidth (a single longer word stays whole).
  static std::vector<TextLine> Layout(FontFace& face, std::string_view utf8, int wrapWidth);
  /// Width in pixels of one line of text.
  static int LineWidth(FontFace& face, std::u32string_view text);
};

/// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

} // namespace tf
