/*
 * Keeps the bot's skill profiles in one static table and turns a 64-bit seed into a repeatable
 * stream of aim noise. A lookup by name gives a copy, or nothing for an unknown name.
 */
#include "levels/bot_skill.h"

#include <array>
#include <cmath>

namespace tf {
namespace {

const std::array<BotSkill, 4>& Profiles() {
  static const std::array<BotSkill, 4> profiles{{
      {.name = "expert"},
      {.name = "quick", .seeDelay = 0.15f, .aimError = 0.5f, .aimEvery = 0.33f, .fingerSpeed = 40, .attackOffTank = 0.3f},
      {.name = "casual", .seeDelay = 0.25f, .aimError = 1.0f, .aimEvery = 0.33f, .fingerSpeed = 25, .attackOffTank = 0.45f},
      {.name = "passive", .touches = false},
  }};
  return profiles;
}

} // namespace

std::optional<BotSkill> FindBotSkill(std::string_view name) {
  for (const BotSkill& s : Profiles())
    if (s.name == name) return s;
  return std::nullopt;
}

std::string BotSkillNames() {
  std::string names;
  for (const BotSkill& s : Profiles()) names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}

// Relies on "expert" staying the first entry of the table.
const BotSkill& ExpertSkill() { return Profiles()[0]; }

double SkillNoise::Uniform() {
  // splitmix64: small, fast, and the same on every platform.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits times 2^-53 fit a double exactly, so the largest result is 1 - 2^-53 and 1
  // itself is not reached.
  return double(z >> 11) * (1.0 / 9007199254740992.0);
}

float SkillNoise::Gaussian() {
  // Box-Muller; 1 - u keeps the logarithm finite.
  const double u = 1.0 - Uniform(), v = Uniform();
  return float(std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v));
}

} // namespace tf
