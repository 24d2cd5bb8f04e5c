#pragma once
// The autoplay bot's choice of where the tank should go, as a pure function of what it sees: the
// tank, the enemy bullets and the enemies with their velocities. It scores candidate points in the
// tank's movement band: danger from bullets and rams (their closest approach within a short
// horizon), pull toward a point under the lowest enemy ahead (the gun fires straight up), and a
// small cost for moving far; while nothing threatens, a pull toward a pickup. Deterministic: the same scene gives the same choice.
#include <optional>
#include <vector>

#include "runtime/math/vec.h"

namespace tf {

struct BotThreat {
  Vec2 position;
  Vec2 velocity;  // units per second
  float radius = 0;  // how close counts as a hit, units
  float reach = 0;   // units it must be seen ahead of its path at least (slow bodies); 0: none
};

struct BotTarget {
  Vec2 position;
  Vec2 velocity;
  int health = 1;
};

/// An area the tank must stay out of (a boss's beam), as a box in world units.
struct BotZone {
  Vec2 min, max;
};

struct BotView {
  Vec2 tank;
  std::vector<BotThreat> bullets;  // enemy bullets
  std::vector<BotThreat> rams;     // enemies' bodies
  std::vector<BotTarget> targets;  // enemies to shoot
  std::vector<Vec2> pickups;       // pickups on the field
  std::vector<BotZone> zones;      // beams that hurt while the tank is inside
  float halfWidth = 7.5f;          // the tank's x range is [-halfWidth, halfWidth]
  float bottom = -12, top = -4;    // the band of y the bot moves the tank in
};

struct BotPlanner {
  float horizon = 1.0f;        // seconds of prediction for bullets
  float ramHorizon = 0.5f;     // for enemy bodies: the gun usually clears them before that
  float step = 0.5f;           // spacing of candidate points, units
  float bulletWeight = 10;     // per unit of intrusion into a bullet's radius
  float ramWeight = 14;        // per unit of intrusion into an enemy's radius
  float aimWeight = 2.5f;      // pull toward the firing point under the chosen target
  float moveWeight = 0.08f;    // per unit of distance from the tank
  float centerWeight = 0.05f;  // per unit of distance from the middle (keeps room to dodge)
  float pickupWeight = 3;      // pull toward a pickup, only while no threat is near
  float zoneWeight = 12;       // per unit of depth inside a beam (with the tank's margin)
  float zoneMargin = 1.2f;     // units kept clear of a beam's edge

  /// The point the tank should move to.
  Vec2 Choose(const BotView& view) const;
  /// The score of one candidate point (lower is better).
  float Cost(const BotView& view, Vec2 point, const BotTarget* aim, std::optional<Vec2> pickup = std::nullopt) const;
  /// Danger of standing at `point` for `threat` over the horizon: how far inside its radius its
  /// closest approach comes (0 when it passes wide), weighted by how soon.
  float Danger(const BotThreat& threat, Vec2 point) const { return Danger(threat, point, horizon); }
  float Danger(const BotThreat& threat, Vec2 point, float seconds) const;
  /// The target to aim at: the lowest enemy above the tank that will still be above it soon;
  /// null when there is none.
  const BotTarget* PickTarget(const BotView& view) const;
  /// The pickup to collect: the nearest one within reach of the band (above it at most 6 units),
  /// taken into the band; none when there is none or a bullet or an enemy is near.
  std::optional<Vec2> PickPickup(const BotView& view) const;
};

} // namespace tf
