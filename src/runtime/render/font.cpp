/*
 * Finds and opens the font, turns glyphs into alpha masks, and breaks text into measured lines.
 * Face hands out one shared FontFace per pixel size, and that face fills its glyph cache as code
 * points are asked for. Layout decodes the UTF-8 first, then measures candidate lines through
 * LineWidth, which sums the cached advances and the kerning. The face cache, the path found and
 * the failure flag are static, so they are shared by the whole program.
 */
#include "runtime/render/font.h"

#include <cstdlib>

#include <SDL_ttf.h>

#include "runtime/core/log.h"

namespace tf {

// Takes ownership of the font, which the destructor closes. Hinting and kerning are set before
// anything is measured, because they affect the metrics and masks that get cached.
FontFace::FontFace(TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(font_, 1);
  height_ = TTF_FontHeight(font_);
  lineSkip_ = TTF_FontLineSkip(font_);
}

FontFace::~FontFace() { TTF_CloseFont(font_); }

const Glyph& FontFace::GetGlyph(uint32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  // Blank characters need only their advance; their mask stays empty.
  if (codepoint != ' ' && codepoint != '\t') {
    SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, codepoint, white)) {
      // The glyph surface starts at the pen position (or at the glyph's left edge when it reaches
      // left of the pen) and is one face height tall.
      g.width = s->w;
      g.height = s->h;
      g.left = minx < 0 ? minx : 0;
      g.alpha.resize(size_t(s->w) * size_t(s->h));
      SDL_LockSurface(s);
      for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be longer than its
        // pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        // The text is rendered in white, so the top byte, alpha, holds all the coverage.
        for (int x = 0; x < s->w; ++x) g.alpha[size_t(y) * size_t(s->w) + size_t(x)] = uint8_t(row[x] >> 24);
      }
      SDL_UnlockSurface(s);
      SDL_FreeSurface(s);
    }
  }
  // References into an unordered_map survive rehashing, so a returned glyph stays valid as others
  // are added.
  return glyphs_.emplace(codepoint, std::move(g)).first->second;
}

int FontFace::Kerning(uint32_t previous, uint32_t next) const {
  return TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
}

std::vector<std::filesystem::path> Fonts::Candidates() {
  std::vector<std::filesystem::path> out;
  if (const char* env = std::getenv("TREADFIRE_FONT")) out.emplace_back(env);
  out.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  out.emplace_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
  out.emplace_back("/usr/share/fonts/dejavu/DejaVuSans.ttf");
  return out;
}

FontFace* Fonts::Face(int pixelSize) {
  static std::map<int, std::unique_ptr<FontFace>> faces;
  static std::filesystem::path found;
  static bool failed = false;
  // Clamped before the lookup, so sizes 1 and 4 share one entry.
  pixelSize = pixelSize < 4 ? 4 : pixelSize > 512 ? 512 : pixelSize;
  auto it = faces.find(pixelSize);
  // Sizes already open are still served after a later failure; only new sizes are refused.
  if (it != faces.end()) return it->second.get();
  if (failed) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("Text is disabled: SDL_ttf failed to start: {}", TTF_GetError());
    failed = true;
    return nullptr;
  }
  if (found.empty()) {
    std::string tried;
    for (const auto& p : Candidates()) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) {
        found = p;
        break;
      }
      tried += (tried.empty() ? "" : ", ") + p.string();
    }
    if (found.empty()) {
      Log::Error("Text is disabled: DejaVu Sans not found (tried {}); install fonts-dejavu-core or set TREADFIRE_FONT",
                 tried);
      failed = true;
      return nullptr;
    }
  }
  // The path is kept in found, so further sizes skip the search.
  TTF_Font* font = TTF_OpenFont(found.string().c_str(), pixelSize);
  if (!font) {
    Log::Error("Text is disabled: cannot open the font {}: {}", found.string(), TTF_GetError());
    failed = true;
    return nullptr;
  }
  return faces.emplace(pixelSize, std::make_unique<FontFace>(font, pixelSize)).first->second.get();
}

int Fonts::LineWidth(FontFace& face, std::u32string_view text) {
  int width = 0;
  uint32_t previous = 0;
  for (char32_t c : text) {
    // Zero means there is no character before this one, so the first gets no kerning.
    if (previous) width += face.Kerning(previous, c);
    width += face.GetGlyph(c).advance;
    previous = c;
  }
  return width;
}

std::vector<TextLine> Fonts::Layout(FontFace& face, std::string_view utf8, int wrapWidth) {
  std::u32string all = DecodeUtf8(utf8);
  std::vector<TextLine> lines;
  size_t start = 0;
  // The <= lets a final newline produce an empty last line: "a\n" gives "a" and "". Empty text
  // gives one empty line.
  while (start <= all.size()) {
    size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    std::u32string_view paragraph(all.data() + start, end - start);
    if (wrapWidth <= 0) {
      lines.push_back({std::u32string(paragraph), LineWidth(face, paragraph)});
    } else {
      // Greedy word wrap: add words while the line fits.
      std::u32string line;
      size_t i = 0;
      bool any = false;
      while (i <= paragraph.size()) {
        size_t space = paragraph.find(U' ', i);
        if (space == std::u32string::npos) space = paragraph.size();
        std::u32string_view word = paragraph.substr(i, space - i);
        // The flag tells a line that has not started from one that began with an empty word, so
        // leading spaces survive: " a" splits into "" and "a" and is joined again as " a".
        std::u32string candidate = line.empty() && !any ? std::u32string(word) : line + U' ' + std::u32string(word);
        // Without the check on any, an overlong first word would push an empty line ahead of
        // itself.
        if (any && LineWidth(face, candidate) > wrapWidth) {
          lines.push_back({line, LineWidth(face, line)});
          line = std::u32string(word);
        } else {
          line = std::move(candidate);
        }
        any = true;
        i = space + 1;
      }
      lines.push_back({line, LineWidth(face, line)});
    }
    start = end + 1;
  }
  return lines;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = uint8_t(s[i]);
    // The lead byte's high bits give the number of continuation bytes, or -1 if it cannot lead.
    // For E2 82 AC, extra is 2, the lead keeps its low 4 bits, and the next two bytes add 6 bits
    // each, giving U+20AC.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    uint32_t cp = extra == 0 ? b : extra > 0 ? uint32_t(b & (0x3F >> extra)) : 0;
    bool ok = extra >= 0 && i + size_t(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = uint8_t(s[i + size_t(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = cp << 6 | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Moves on by one byte only, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(char32_t(cp));
    i += size_t(extra) + 1;
  }
  return out;
}

} // namespace tf
