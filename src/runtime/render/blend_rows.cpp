#include "runtime/render/blend_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tf {

#if defined(__SSE2__)
namespace {

// Four premultiplied pixels times a per-lane multiplier (0..256) in 16-bit lanes, / 256: rounded
// to nearest (tints, as ApplyTint) or down (the cover weight of BlendOver).
template <bool Round> inline __m128i Scale(__m128i pixels, __m128i mulLo, __m128i mulHi) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), mulLo);
  __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), mulHi);
  if constexpr (Round) {
    const __m128i half = _mm_set1_epi16(128);
    lo = _mm_add_epi16(lo, half);
    hi = _mm_add_epi16(hi, half);
  }
  return _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
}

// Source over destination for four pixels: d * (256 - a) / 256 + s.
inline __m128i Over(__m128i d, __m128i s) {
  __m128i ia = _mm_sub_epi32(_mm_set1_epi32(256), _mm_srli_epi32(s, 24));
  ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));  // [ia, ia] in each pixel's two 16-bit halves
  return _mm_add_epi8(s, Scale<false>(d, _mm_unpacklo_epi32(ia, ia), _mm_unpackhi_epi32(ia, ia)));
}

inline __m128i TintVector(const Tint& t) {
  // Pixel bytes are b, g, r, a from low to high.
  return _mm_setr_epi16(short(t.b), short(t.g), short(t.r), short(t.a), short(t.b), short(t.g), short(t.r), short(t.a));
}

// The last one to three pixels of a run, in and out of a register without a round trip through
// memory (mixing scalar and vector accesses to one place stalls the loads); unused lanes are 0.
inline __m128i LoadTail(const uint32_t* p, int n) {
  if (n == 1) return _mm_cvtsi32_si128(int(p[0]));
  __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  return n == 2 ? two : _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(int(p[2])));
}
inline void StoreTail(uint32_t* p, __m128i v, int n) {
  if (n == 1) {
    p[0] = uint32_t(_mm_cvtsi128_si32(v));
    return;
  }
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
  if (n == 3) p[2] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
}

// One colour over a run: the kernel sees the same source in every lane.
template <typename Kernel> inline void ColorRows(uint32_t* out, uint32_t pixel, int count, Kernel&& kernel) {
  const __m128i s = _mm_set1_epi32(int(pixel));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), kernel(d, s));
  }
  if (i < count) StoreTail(out + i, kernel(LoadTail(out + i, count - i), s), count - i);
}

// Four pixels of a walk, in order, and the walk moved past them. Along one source row (dv 0)
// the row is found once.
template <bool AlongRow> inline __m128i Walk4(const uint32_t* row, SourceWalk& w) {
  uint32_t p[4];
  for (uint32_t& q : p) {
    if constexpr (AlongRow) q = row[w.u >> 16];
    else q = w.pixels[size_t(w.v >> 16) * w.stride + size_t(w.u >> 16)];
    w.u += w.du;
    w.v += w.dv;
  }
  return _mm_setr_epi32(int(p[0]), int(p[1]), int(p[2]), int(p[3]));
}

// A walk onto a run. (Skipping groups of four transparent pixels was tried: the branch costs
// more than the blend it saves on real sprites.)
template <bool AlongRow, typename Kernel> inline void WalkRowsOf(uint32_t* out, int count, SourceWalk w, Kernel&& kernel) {
  const uint32_t* row = w.pixels + size_t(w.v >> 16) * w.stride;
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i s = Walk4<AlongRow>(row, w);
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), kernel(d, s));
  }
  if (const int rest = count - i; rest > 0) {
    uint32_t p[3] = {0, 0, 0};
    for (int k = 0; k < rest; ++k, w.u += w.du, w.v += w.dv) p[k] = w.pixels[size_t(w.v >> 16) * w.stride + size_t(w.u >> 16)];
    const __m128i s = _mm_setr_epi32(int(p[0]), int(p[1]), int(p[2]), 0);
    StoreTail(out + i, kernel(LoadTail(out + i, rest), s), rest);
  }
}

template <typename Kernel> inline void WalkRows(uint32_t* out, int count, const SourceWalk& w, Kernel&& kernel) {
  if (w.dv == 0) WalkRowsOf<true>(out, count, w, kernel);
  else WalkRowsOf<false>(out, count, w, kernel);
}

template <typename Kernel> inline void Rows(uint32_t* out, const uint32_t* src, int count, Kernel&& kernel) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), kernel(d, s));
  }
  if (i < count) StoreTail(out + i, kernel(LoadTail(out + i, count - i), LoadTail(src + i, count - i)), count - i);
}

} // namespace

void BlendRowOver(uint32_t* out, const uint32_t* src, int count) {
  Rows(out, src, count, [](__m128i d, __m128i s) { return Over(d, s); });
}

void BlendRowOverTinted(uint32_t* out, const uint32_t* src, int count, const Tint& tint) {
  const __m128i t = TintVector(tint);
  Rows(out, src, count, [t](__m128i d, __m128i s) { return Over(d, Scale<true>(s, t, t)); });
}

void AddRow(uint32_t* out, const uint32_t* src, int count) {
  Rows(out, src, count, [](__m128i d, __m128i s) { return _mm_adds_epu8(d, s); });
}

void AddRowTinted(uint32_t* out, const uint32_t* src, int count, const Tint& tint) {
  const __m128i t = TintVector(tint);
  Rows(out, src, count, [t](__m128i d, __m128i s) { return _mm_adds_epu8(d, Scale<true>(s, t, t)); });
}

void BlendWalkOver(uint32_t* out, int count, const SourceWalk& walk) {
  WalkRows(out, count, walk, [](__m128i d, __m128i s) { return Over(d, s); });
}

void BlendWalkOverTinted(uint32_t* out, int count, const SourceWalk& walk, const Tint& tint) {
  const __m128i t = TintVector(tint);
  WalkRows(out, count, walk, [t](__m128i d, __m128i s) { return Over(d, Scale<true>(s, t, t)); });
}

void AddWalk(uint32_t* out, int count, const SourceWalk& walk) {
  WalkRows(out, count, walk, [](__m128i d, __m128i s) { return _mm_adds_epu8(d, s); });
}

void AddWalkTinted(uint32_t* out, int count, const SourceWalk& walk, const Tint& tint) {
  const __m128i t = TintVector(tint);
  WalkRows(out, count, walk, [t](__m128i d, __m128i s) { return _mm_adds_epu8(d, Scale<true>(s, t, t)); });
}

void BlendRowOverColor(uint32_t* out, uint32_t pixel, int count) {
  ColorRows(out, pixel, count, [](__m128i d, __m128i s) { return Over(d, s); });
}

void AddRowColor(uint32_t* out, uint32_t pixel, int count) {
  ColorRows(out, pixel, count, [](__m128i d, __m128i s) { return _mm_adds_epu8(d, s); });
}

#else

void BlendRowOver(uint32_t* out, const uint32_t* src, int count) {
  for (int i = 0; i < count; ++i) out[i] = BlendOver(out[i], src[i]);
}
void BlendRowOverTinted(uint32_t* out, const uint32_t* src, int count, const Tint& tint) {
  for (int i = 0; i < count; ++i) out[i] = BlendOver(out[i], ApplyTint(src[i], tint));
}
void AddRow(uint32_t* out, const uint32_t* src, int count) {
  for (int i = 0; i < count; ++i) out[i] = AddSaturate(out[i], src[i]);
}
void AddRowTinted(uint32_t* out, const uint32_t* src, int count, const Tint& tint) {
  for (int i = 0; i < count; ++i) out[i] = AddSaturate(out[i], ApplyTint(src[i], tint));
}
namespace {
template <typename Blend> void WalkScalar(uint32_t* out, int count, SourceWalk w, Blend&& blend) {
  for (int i = 0; i < count; ++i, w.u += w.du, w.v += w.dv)
    out[i] = blend(out[i], w.pixels[size_t(w.v >> 16) * w.stride + size_t(w.u >> 16)]);
}
} // namespace
void BlendWalkOver(uint32_t* out, int count, const SourceWalk& walk) {
  WalkScalar(out, count, walk, [](uint32_t d, uint32_t s) { return BlendOver(d, s); });
}
void BlendWalkOverTinted(uint32_t* out, int count, const SourceWalk& walk, const Tint& tint) {
  WalkScalar(out, count, walk, [&](uint32_t d, uint32_t s) { return BlendOver(d, ApplyTint(s, tint)); });
}
void AddWalk(uint32_t* out, int count, const SourceWalk& walk) {
  WalkScalar(out, count, walk, [](uint32_t d, uint32_t s) { return AddSaturate(d, s); });
}
void AddWalkTinted(uint32_t* out, int count, const SourceWalk& walk, const Tint& tint) {
  WalkScalar(out, count, walk, [&](uint32_t d, uint32_t s) { return AddSaturate(d, ApplyTint(s, tint)); });
}
void BlendRowOverColor(uint32_t* out, uint32_t pixel, int count) {
  for (int i = 0; i < count; ++i) out[i] = BlendOver(out[i], pixel);
}
void AddRowColor(uint32_t* out, uint32_t pixel, int count) {
  for (int i = 0; i < count; ++i) out[i] = AddSaturate(out[i], pixel);
}

#endif

} // namespace tf
