#pragma once
// The GPU draw path's pictures, uploaded once and then drawn from video memory. Small pictures
// (sprite copies at their drawn size, glyphs, the white texel that plain fills use) share one
// atlas texture packed in shelves, so that most of a frame draws from a single texture and
// batches into few calls; pictures too large for the atlas get a texture of their own, freed after
// a few seconds unused. Textures hold the ARGB pixels given (premultiplied or straight, as the
// caller blends them); the device (gpu_device.h) makes and fills them.
//
// Entries are named by a key of the pixels' owner and address (TextureKey): the owner is unique
// for the program's life, so a key never names freed and reused memory.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "runtime/render/gpu/gpu_device.h"

namespace tf {

struct TextureKey {
  uint64_t owner = 0;            // who owns the pixels (a sprite's copy cache, a font size, ...)
  const void* pixels = nullptr;  // the first pixel of the source
  uint32_t variant = 0;          // several uploads of one source (a mesh texture tiled N x N)
  bool operator==(const TextureKey&) const = default;
};

struct TextureKeyHash {
  size_t operator()(const TextureKey& k) const {
    uint64_t h = k.owner * 0x9E3779B97F4A7C15ull ^ uint64_t(reinterpret_cast<uintptr_t>(k.pixels)) ^ (uint64_t(k.variant) << 48);
    return size_t(h ^ (h >> 29));
  }
};

/// Where an uploaded picture is: its texture and its rectangle there in texture coordinates (0..1).
struct TextureRegion {
  GpuTexture texture = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct AtlasStats {
  int uploads = 0;      // pictures uploaded since the start
  int resets = 0;       // times the atlas was full and emptied to make room at its size
  int grown = 0;        // times it was full again soon after and made larger (and so emptied)
  int ownTextures = 0;  // large pictures with a texture of their own, now
};

class TextureAtlas {
public:
  /// `device` is not owned and must outlive the atlas. `largest`: the largest side the atlas
  /// texture grows to, pixels (or the device's largest texture). It starts at 1024 x 1024 (4 MB)
  /// and, full, is emptied and refilled; full again soon after, it doubles one side at a time, so
  /// that a frame's pictures fit without holding 16 MB for what piled up over minutes.
  explicit TextureAtlas(GpuDevice& device, int largest = 2048);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  /// The region of `key`, or null when it is not uploaded (or was dropped to make room).
  const TextureRegion* Find(const TextureKey& key);
  /// True when `key` is in a texture of its own (counts as a use, as Find does).
  bool HasOwn(const TextureKey& key);
  /// Uploads `pixels` (width x height ARGB pixels, rows of `stride` pixels) under `key`.
  /// When the atlas is full it is emptied first, and `beforeReset` runs before anything in it is
  /// overwritten (the caller draws what it has queued). Null region texture: nothing could be made.
  /// A picture sampled Linear always gets a texture of its own (the atlas is sampled nearest).
  TextureRegion Add(const TextureKey& key, const uint32_t* pixels, int width, int height, int stride,
                    const std::function<void()>& beforeReset, GpuSampling sampling = GpuSampling::Nearest);
  /// The largest picture side the atlas takes; larger ones get textures of their own.
  static int largestInAtlas();
  /// A region of opaque white, for fills and untextured triangles (its centre texel).
  TextureRegion White();

  /// Once per frame: frees own textures unused for a while.
  void EndFrame();
  const AtlasStats& stats() const { return stats_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int largest() const { return largest_; }

private:
  struct Own {
    GpuTexture texture = 0;
    TextureRegion region;
    long lastUsed = 0;
  };
  bool Place(int width, int height, int& x, int& y);
  bool Grow();  // a larger empty texture in place of the full one; false at the largest
  void Reset();
  bool Upload(GpuTexture texture, int x, int y, const uint32_t* pixels, int width, int height, int stride);

  GpuDevice& device_;
  GpuTexture atlas_ = 0;
  int largest_;
  int width_ = 0, height_ = 0;
  // Shelves: rows of the atlas filled left to right; a picture goes on the first shelf it fits.
  struct Shelf {
    int y, height, x;
  };
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::unordered_map<TextureKey, TextureRegion, TextureKeyHash> inAtlas_;
  std::unordered_map<TextureKey, Own, TextureKeyHash> own_;
  TextureRegion white_;
  long frame_ = 0;
  long refilledAt_ = -1;  // the frame it was last full and emptied (-1: never)
  AtlasStats stats_;
};

} // namespace tf
