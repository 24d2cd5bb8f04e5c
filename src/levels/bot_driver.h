#pragma once
// The autoplay bot (`--bot`): plays a level through the pointer input, as a finger would. It
// presses on the tank, then moves the pointer so that the tank goes where BotPlanner says (away
// from enemy bullets and rams, under targets). When the tank has died and the repair offer
// stands, it taps the repair button if the coins cover it (with `repairWithCoins`), and otherwise
// the repair-by-ad button (with `repairWithAd`), once per loss and at most `adRepairsPerRun` times
// a run. Every `attackEvery` frames it may
// let go of the tank to tap a special-attack button (BotArsenal chooses which), and grabs the tank
// again right after.
//
// Its `skill` (bot_skill.h) limits what it sees and what its finger does: a limited profile
// decides on the world as it was a moment ago and as a person sees it (on the screen, no health
// values, blasts as large as their art), misses its point by an aim error, moves the finger no
// faster than a thumb and keeps the finger off the tank a while to tap an attack; a passive one
// touches nothing. Either way it measures the fastest finger move and the quickest reaction.
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "levels/bot_arsenal.h"
#include "levels/bot_planner.h"
#include "levels/bot_skill.h"
#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/math/vec.h"

namespace tf {

class Player;

class BotDriver final : public Component {
  TF_COMPONENT(BotDriver)
public:
  template <class F> static void Fields(F& f) {
    f.Field("thinkEvery", &BotDriver::thinkEvery).Range(1, 1000);
    f.Field("repairWithCoins", &BotDriver::repairWithCoins);
    f.Field("repairWithAd", &BotDriver::repairWithAd);
    f.Field("adRepairsPerRun", &BotDriver::adRepairsPerRun).Range(-1, 1000);
    f.Field("attackEvery", &BotDriver::attackEvery).Range(1, 100'000);
  }

  /// Frames between two decisions; 1 or less decides every frame.
  int thinkEvery = 2;
  /// Tap the repair button when the tank has died and the coins cover a repair.
  bool repairWithCoins = true;
  /// Tap the repair-by-ad button when the coins do not cover a repair.
  bool repairWithAd = true;
  /// Repair ads asked for in one run at most; negative: no limit.
  int adRepairsPerRun = -1;
  /// Frames between two looks at the attack buttons (at most one tap each time); 0: never.
  int attackEvery = 45;
  BotPlanner planner;
  BotArsenal arsenal;
  /// Set before the bot's first frame (the level run does); expert when left alone.
  BotSkill skill = ExpertSkill();
  /// Seed of the aim errors (its own stream, never the game's random source).
  uint64_t noiseSeed = 0;

  /// One enemy bullet or body in a view: which object, and whether it was on the screen.
  struct Sighting {
    ObjectId id;
    bool onScreen = true;
  };

  /// World point to window pixel (the main camera's mapping, or the default 540 x 1080 picture).
  static Vec2 WorldToWindow(Vec3 world);
  /// What the bot sees of the level now: everything, or with `asPerson` what a person sees (on
  /// the screen only, no health values, blasts as large as their art). `sightings`, when given,
  /// gets one entry for each of view.bullets, then each of view.rams.
  static BotView Look(const Player& tank, bool asPerson = false, std::vector<Sighting>* sightings = nullptr);

  void Update() override;

  /// The fastest the finger moved the tank, world units per second (0 before any move).
  float fingerTopSpeed() const { return fingerTopSpeed_; }
  /// The shortest time, seconds, from an enemy bullet's or body's first sight on the screen to the
  /// first finger move decided on a view that held it; none before any.
  std::optional<float> fastestReaction() const { return fastestReaction_; }
  /// The shortest time, seconds, the finger was off the tank to tap an attack; none before any.
  std::optional<float> shortestAttackBreak() const { return shortestAttackBreak_; }

private:
  /// A look at the world kept for a limited profile's later decision.
  struct Glimpse {
    double time = 0;  // unscaled seconds
    BotView view;
    std::vector<Sighting> sightings;
  };
  /// Remembers now's view and when each bullet and body was first on the screen.
  void Notice(const Player& tank, double now);
  /// The newest kept view at least the profile's delay old, or null.
  const Glimpse* Delayed(double now) const;
  /// A limited profile's frame with the tank held: decide on the delayed view, move the finger
  /// toward the aimed point no faster than its speed.
  void PlayLimited(const Player& tank, double now);
  /// The finger went to `pointer` (world): notes its speed and answers the threats of the decision,
  /// made on the world as it was at `seenAt`.
  void NoteFingerMove(Vec2 pointer, double now, const std::vector<Sighting>& decidedOn, double seenAt);
  void NoteFirstSights(const std::vector<Sighting>& sightings, double now);
  void Press(Vec2 world);
  void MoveTo(Vec2 world);
  void Release();
  /// Taps the interactable button of the repair panel bound to `method`; false when there is none.
  bool TapRepair(const char* method);
  /// Taps the button of the attack the arsenal picks now, if any.
  bool TapAttack(const Player& tank);
  /// Presses the pointer on a UI rectangle and lets go two frames later.
  void TapAt(class UiRect& rect);

  bool pressed_ = false;
  Vec2 grabOffset_;     // tank minus pointer at the press, world units
  long frame_ = 0;
  long pressFrame_ = 0;
  int repairTapFrames_ = 0;  // frames the pointer is down on a button (repair or attack)
  bool adAsked_ = false;     // the repair ad was asked for during this loss
  int adRepairs_ = 0;        // repair ads asked for in this run

  // Skill limits.
  SkillNoise noise_;
  bool noiseSeeded_ = false;
  double clock_ = 0;                   // unscaled seconds since the bot's first frame
  std::deque<Glimpse> glimpses_;       // oldest first
  Vec2 goal_;                          // the point the finger heads for (world, with the aim error)
  bool hasGoal_ = false;
  std::vector<Sighting> goalSightings_;  // what the decision on goal_ saw
  double goalSeenAt_ = 0;              // when the world it saw was so
  Vec2 aimError_;
  double aimDrawnAt_ = -1e9;
  double releasedForAttackAt_ = -1;    // when the finger left the tank to tap an attack; <0: it did not
  double offTankUntil_ = -1;           // the finger stays off the tank until then

  // Measurements.
  std::optional<Vec2> pointer_;        // the last pointer point on the tank (world)
  float fingerTopSpeed_ = 0;
  std::optional<float> fastestReaction_;
  std::optional<float> shortestAttackBreak_;
  /// A bullet or body on the screen: since when (a pooled one seen again after a gap is new).
  struct Sight {
    double since = 0;    // unscaled seconds
    long lastFrame = 0;  // the last frame it was on the screen
    bool answered = false;
  };
  std::unordered_map<ObjectId, Sight, ObjectIdHash> sights_;
};

} // namespace tf
