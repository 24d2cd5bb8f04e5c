#pragma once
// Sprites are drawn with nearest sampling from a copy resampled (box filter down, bilinear up) to
// about the size they cover on screen, in steps of a quarter octave. So a 128-pixel tank drawn 54
// pixels wide samples a 54-ish pixel copy: smooth edges at the cost of one small image per size
// used, made once and kept in the sprite.
#include "runtime/render/raster.h"
#include "runtime/render/sprite_image.h"

namespace tf {

struct ScaledView {
  PixelView view;                // the visible part of the copy (transparent margins trimmed)
  int offsetX = 0, offsetY = 0;  // where that part starts in the copy, pixels
  float scaleX = 1, scaleY = 1;  // copy size / sprite size on each axis
  uint32_t copy = 0;             // which of the sprite's copies (SpriteScaleCache::Entry::copy)
};

/// The copy of `sprite` for a drawn scale of (scaleX, scaleY) frame pixels per sprite pixel,
/// painting the sprite and making the copy if need be. The view stays valid as long as the sprite
/// lives and keeps its pixels (SpriteImage::DropPixels).
ScaledView ScaledSprite(const SpriteImage& sprite, float scaleX, float scaleY);

/// That copy as far as it is known, painting and making nothing: its size, trim, opacity and name,
/// with `view.pixels` null where its pixels were let go (SpriteImage::DropPixels,
/// DropScaledCopies). False when the copy was never made.
bool KnownScaledSprite(const SpriteImage& sprite, float scaleX, float scaleY, ScaledView& out);

/// The quarter-octave step a drawn scale rounds to (0: the sprite's own pixels, > 0: a larger copy).
int ScaleStep(float scale);

/// Resamples premultiplied pixels to a new size (box filter when shrinking, bilinear when growing).
Image Resample(const uint32_t* pixels, int width, int height, int newWidth, int newHeight);

} // namespace tf
