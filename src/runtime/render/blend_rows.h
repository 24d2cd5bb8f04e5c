#pragma once
// Row blending kernels of the software renderer: a run of source pixels onto a run of frame
// pixels. SSE2 processes four pixels per step where the compiler targets it; the scalar versions
// give the same results bit for bit (raster.h's BlendOver, ApplyTint and AddSaturate).
#include <cstdint>

#include "runtime/render/raster.h"

namespace tf {

/// out = src over out.
void BlendRowOver(uint32_t* out, const uint32_t* src, int count);
/// out = (src * tint) over out.
void BlendRowOverTinted(uint32_t* out, const uint32_t* src, int count, const Tint& tint);
/// out = out + src, saturating per channel.
void AddRow(uint32_t* out, const uint32_t* src, int count);
/// out = out + src * tint, saturating per channel.
void AddRowTinted(uint32_t* out, const uint32_t* src, int count, const Tint& tint);
/// A straight walk through a source picture in 16.16 fixed point: the pixel at (u >> 16, v >> 16)
/// of `pixels`, then (u + du, v + dv) and so on; every pixel walked must lie inside the picture.
struct SourceWalk {
  const uint32_t* pixels;
  size_t stride;  // pixels from one source row to the next
  int32_t u, v, du, dv;
};
/// The walk's pixels (sampled nearest) onto the run, as the row kernels above would blend a
/// gathered copy of them: the same results bit for bit, without the copy.
void BlendWalkOver(uint32_t* out, int count, const SourceWalk& walk);
void BlendWalkOverTinted(uint32_t* out, int count, const SourceWalk& walk, const Tint& tint);
void AddWalk(uint32_t* out, int count, const SourceWalk& walk);
void AddWalkTinted(uint32_t* out, int count, const SourceWalk& walk, const Tint& tint);

/// out = pixel over out, one premultiplied colour along the run.
void BlendRowOverColor(uint32_t* out, uint32_t pixel, int count);
/// out = out + pixel, saturating per channel.
void AddRowColor(uint32_t* out, uint32_t pixel, int count);

} // namespace tf
