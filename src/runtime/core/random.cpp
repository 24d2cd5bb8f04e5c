#include "runtime/core/random.h"

namespace tf {
namespace {

// PCG32 (O'Neill): small, fast, and good enough for game randomness.
struct Pcg32 {
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t inc = 0xda3e39cb94b95bdbULL;
  uint32_t Next() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  }
  void Seed(uint64_t seed) {
    state = 0;
    inc = (seed << 1u) | 1u;
    Next();
    state += seed ^ 0x9e3779b97f4a7c15ULL;
    Next();
  }
};

Pcg32& Source() {
  static Pcg32 source;
  return source;
}

} // namespace

void Random::Seed(uint64_t seed) { Source().Seed(seed); }
uint32_t Random::NextU32() { return Source().Next(); }
uint64_t Random::StateDigest() {
  const Pcg32& s = Source();
  return s.state ^ (s.inc * 0x9e3779b97f4a7c15ULL);
}

float Random::Value() { return float(double(Source().Next()) / 4294967295.0); }

float Random::Range(float min, float max) {
  float v = float(double(min) + (double(max) - double(min)) * (double(Source().Next()) / 4294967295.0));
  // Rounding to float may step outside by one ulp; keep both ends inclusive and nothing beyond.
  if (min <= max) return v < min ? min : (v > max ? max : v);
  return v > min ? min : (v < max ? max : v);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // Lemire's multiply-shift: unbiased enough for spans far below 2^32.
  uint64_t r = (uint64_t(Source().Next()) * span) >> 32;
  return int(int64_t(min) + int64_t(r));
}

} // namespace tf
