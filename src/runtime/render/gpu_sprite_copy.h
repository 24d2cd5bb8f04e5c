#pragma once
// Sprites drawn on the GPU path, and who keeps their pixels there. A large picture that can be
// painted again (SpriteImage::DropPixels: the grounds, a boss stage's picture, the castle) lets its
// pixels go once a texture of its own holds them, and is drawn from that texture alone; when the
// texture is gone (freed unused, a new GpuFrame after a lost device) or a reader needs the pixels
// (the software path, a mesh, a recorded frame: all through Painted()), it is painted again, bit
// for bit. Small pictures keep their pixels: they share the atlas, which is emptied when full.
#include "runtime/math/color.h"
#include "runtime/render/raster.h"
#include "runtime/render/scaled_sprite.h"

namespace tf {

class GpuFrame;
struct SpriteImage;

/// Set in ScaledView::copy where the GPU magnifies the sprite's own pixels (a large picture drawn
/// larger than it is) in place of a copy at the drawn size: its texture is sampled linearly.
inline constexpr uint32_t kMagnifiedByTheGpu = 1u << 31;

/// The copy of `sprite` to draw at (scaleX, scaleY) frame pixels per sprite pixel on `gpu`: known
/// without pixels where they were let go and its texture is still there (nothing painted or
/// resampled), otherwise ScaledSprite's (painting the sprite again if need be). For a large
/// picture drawn larger than it is, the sprite's own pixels (scale 1) marked kMagnifiedByTheGpu.
ScaledView GpuSpriteCopy(GpuFrame& gpu, const SpriteImage& sprite, float scaleX, float scaleY);

/// Draws that copy placed by `toFrame` (copy pixels to frame pixels). Afterwards a sprite that can
/// be painted again, drawn at one size only so far, lets its pixels go when that copy now has a
/// texture of its own (one drawn at several sizes keeps them to make its other copies).
void DrawGpuSpriteCopy(GpuFrame& gpu, const SpriteImage& sprite, const ScaledView& copy, const Affine2& toFrame, Color tint,
                       BlendMode mode);

} // namespace tf
