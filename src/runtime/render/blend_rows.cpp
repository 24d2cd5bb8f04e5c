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

template <typename Kernel> inline void Rows(uint32_t* out, const uint32_t* src, int count, Kernel&& kernel) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), kernel(d, s));
  }
  if (i < count) {
    alignas(16) uint32_t s4[4] = {0, 0, 0, 0}, d4[4] = {0, 0, 0, 0};
    for (int k = 0; i + k < count; ++k) s4[k] = src[i + k], d4[k] = out[i + k];
    __m128i r = kernel(_mm_load_si128(reinterpret_cast<const __m128i*>(d4)), _mm_load_si128(reinterpret_cast<const __m128i*>(s4)));
    _mm_store_si128(reinterpret_cast<__m128i*>(d4), r);
    for (int k = 0; i + k < count; ++k) out[i + k] = d4[k];
  }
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

#endif

} // namespace tf
