#pragma once
// A sprite: a small picture in memory, drawn by the software rasterizer. Sprites are made at
// start-up (runtime/render/art) and shared by name through `Assets`:
//
//   std::shared_ptr<const SpriteImage> hull = Assets::Find<SpriteImage>("tank_player_hull");
//
// Pixels are premultiplied ARGB, 0xAARRGGBB in one uint32_t (the frame buffer's format too), rows
// top to bottom. A sprite is `width / pixelsPerUnit` world units wide; the pivot (fractions of the
// size, (0, 0) bottom-left, (0.5, 0.5) the centre) is the point that sits on the object's position.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/math/color.h"
#include "runtime/math/vec.h"
#include "runtime/render/image.h"

namespace tf {

/// The renderer's copies of a sprite resampled to the sizes it is drawn at (scaled_sprite.h). A
/// copied sprite starts with an empty cache, so changing a copy's pixels never shows stale copies.
class SpriteScaleCache {
public:
  struct Entry {
    int qx = 0, qy = 0;  // quarter-octave steps of the scale on each axis
    int width = 0, height = 0;  // the copy's size, pixels (the sprite's own for steps (0, 0))
    Image image;         // the copy; empty for steps (0, 0) (the sprite's own pixels) and while let go
    int trimX = 0, trimY = 0, trimWidth = 0, trimHeight = 0;  // the part with any visible pixel
    bool opaque = false;  // every pixel of the trimmed part is opaque
    bool own() const { return qx == 0 && qy == 0; }
    /// Names this copy among the sprite's copies (with the cache's id: across the program's life).
    uint32_t copy() const { return uint32_t(qx + 128) << 8 | uint32_t(qy + 128); }
  };
  SpriteScaleCache() : id(NextId()) {}
  SpriteScaleCache(const SpriteScaleCache&) : id(NextId()) {}
  SpriteScaleCache& operator=(const SpriteScaleCache&) {
    entries.clear();
    id = NextId();
    return *this;
  }
  std::vector<Entry> entries;
  /// Unique to this cache for the program's life (a copy or reassigned sprite gets a new one):
  /// with a copy's pixel address it names that copy for caches elsewhere (the GPU's textures),
  /// even after the sprite is gone and its memory reused.
  uint64_t id;

private:
  static uint64_t NextId();
};

struct SpriteImage {
  std::string name;
  int width = 0, height = 0;        // pixels
  std::vector<uint32_t> pixels;     // width * height, premultiplied ARGB, top row first
  Vec2 pivot{0.5f, 0.5f};           // fraction of the size, y up
  float pixelsPerUnit = 64;         // world size = pixel size / pixelsPerUnit
  /// Filled by the renderer; the pixels must not change once the sprite has been drawn.
  mutable SpriteScaleCache scaled;
  /// Set for large pictures made on first use (the level grounds): fills `pixels` once, when the
  /// sprite is first drawn or `Painted()` is asked for, so that loading a scene that names every
  /// ground draws only the ones shown. Null for ordinary sprites and once painted.
  mutable std::function<void(SpriteImage&)> paint;
  /// What `paint` was, once it ran: ReleasePixels and DropPixels put it back.
  mutable std::function<void(SpriteImage&)> repaint;

  /// This sprite with its pixels made (runs `paint` once). Readers of `pixels` of a shared sprite
  /// that may be drawn on first use go through here; the renderer does.
  const SpriteImage& Painted() const;
  /// For a picture painted on first use: frees its pixels and scaled copies, to be painted again
  /// when it is next drawn (the same pixels: painting takes nothing from the game's state). Only
  /// for a sprite no scene shows. Returns the bytes freed (0 for other sprites).
  size_t ReleasePixels() const;
  /// For a picture that can be painted again (painted on first use, or `Remade`): frees its pixels
  /// and those of its scaled copies while another copy of them exists (the GPU's texture), keeping
  /// what the renderer learnt of them (the copies' sizes, trims, and the cache's id, which names
  /// those textures), so that it can still be drawn from there. The next reader through Painted()
  /// paints it again, bit for bit; scaled copies are made again as they are next drawn. Returns the
  /// bytes freed (0 for other sprites and for one holding none).
  size_t DropPixels() const;
  /// Frees the pixels of its scaled copies (the renderer's resampled copies), keeping what was
  /// learnt of them; each is made again from the sprite's pixels, the same, when next drawn where
  /// no texture holds it. Returns the bytes freed.
  size_t DropScaledCopies() const;

  Vec2 worldSize() const { return {float(width) / pixelsPerUnit, float(height) / pixelsPerUnit}; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }

  /// A sprite of the given size, scale and pivot whose pixels come from `make` when it is first
  /// drawn (through `paint`): for pictures only some runs show (a boss stage's castle). `make`
  /// returns the finished sprite of exactly that size; one of another size is logged and left
  /// blank, since whatever placed the shell has relied on the size given here.
  static std::shared_ptr<SpriteImage> MadeOnFirstUse(std::string name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                                                std::function<std::shared_ptr<SpriteImage>()> make);

  /// The sprite `make` returns, made now, which `make` paints again after DropPixels or
  /// ReleasePixels: for large pictures made when a scene names them (a boss stage's picture).
  /// `make` must return the same pixels each time (it reads nothing of the game's state).
  static std::shared_ptr<SpriteImage> Remade(std::function<std::shared_ptr<SpriteImage>()> make);

  /// A sprite from straight (not premultiplied) RGBA colours, one per pixel, top row first.
  static std::shared_ptr<SpriteImage> FromColors(std::string name, int width, int height, const std::vector<Color>& rgba,
                                            float pixelsPerUnit = 64, Vec2 pivot = {0.5f, 0.5f});
};

} // namespace tf
