#pragma once
// The one seeded random source of the game. Same seed, same sequence; nothing else in game code
// draws random numbers.
#include <cstdint>

namespace tf {

class Random {
public:
  static void Seed(uint64_t seed);
  /// Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  /// Uniform integer in [min, max), the top excluded; returns min when max <= min.
  static int Range(int min, int max);
  /// Uniform float in [0, 1].
  static float Value();
  static uint32_t NextU32();
  /// A digest of where the sequence stands (the generator's whole state), for checking that two
  /// runs drew the same numbers; reading it draws nothing.
  static uint64_t StateDigest();
};

} // namespace tf
