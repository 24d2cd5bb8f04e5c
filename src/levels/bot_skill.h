#pragma once
// How well the autoplay bot plays (`--bot-skill NAME`): limits on what it sees and on what its
// finger does, laid over the same planner. `expert` has none (the bot as it always was); `quick`
// and `casual` play like people of two speeds; `passive` never touches the screen in a level.
//
//   profile  sees the world  aim error (sigma, redrawn)  finger speed  off the tank for an attack
//   expert   now             none                        any           two frames
//   quick    0.15 s late     0.5 units, every 0.33 s     40 units/s    0.3 s
//   casual   0.25 s late     1.0 units, every 0.33 s     25 units/s    0.45 s
//
// A limited profile (every one but expert) also sees only what a person sees: what is on the
// screen, without health values, and a blast as large as the art that makes it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

struct BotSkill {
  std::string_view name = "expert";
  /// Seconds between the world as it was and the bot's decision on it.
  float seeDelay = 0;
  /// Standard deviation of the aim error on each axis, world units; 0: none.
  float aimError = 0;
  /// Seconds the same aim error holds before a new one is drawn.
  float aimEvery = 0.33f;
  /// Fastest finger move, world units per second; 0: no limit.
  float fingerSpeed = 0;
  /// Seconds the finger is off the tank to tap an attack button (from the release to the new
  /// press); 0: the two frames of the tap.
  float attackOffTank = 0;
  /// Presses the tank, the attack buttons and the repair buttons; false: hands off during a level.
  bool touches = true;

  /// True for every profile with limits: it sees only what a person sees.
  bool limited() const { return seeDelay > 0 || aimError > 0 || fingerSpeed > 0 || !touches; }
};

/// The profile named `name`, or none.
std::optional<BotSkill> FindBotSkill(std::string_view name);
/// The profiles' names, "expert, quick, casual, passive", for messages.
std::string BotSkillNames();
/// The default profile (expert).
const BotSkill& ExpertSkill();

/// The bot's own seeded source of aim errors: it draws nothing from the game's random source, so
/// that a limited profile and the game's randomness stay independent (the same seed gives the same
/// run, and the game's sequence is the one an expert run sees).
class SkillNoise {
public:
  explicit SkillNoise(uint64_t seed = 0) : state_(seed) {}
  /// Uniform in [0, 1).
  double Uniform();
  /// Normal with mean 0 and standard deviation 1.
  float Gaussian();

private:
  uint64_t state_;
};

} // namespace tf
