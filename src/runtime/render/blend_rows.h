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

} // namespace tf
