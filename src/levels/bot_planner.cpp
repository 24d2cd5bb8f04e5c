#include "levels/bot_planner.h"

#include <algorithm>
#include <cmath>

namespace tf {

float BotPlanner::Danger(const BotThreat& threat, Vec2 point, float seconds) const {
  // Closest approach of the threat's straight path to a standing point, within the horizon.
  Vec2 rel = threat.position - point;
  float speed2 = threat.velocity.x * threat.velocity.x + threat.velocity.y * threat.velocity.y;
  // A slow body is looked at far enough ahead to step out of its way in time.
  if (threat.reach > 0 && speed2 > 1e-6f) seconds = std::max(seconds, threat.reach / std::sqrt(speed2));
  float t = 0;
  if (speed2 > 1e-6f) t = std::clamp(-(rel.x * threat.velocity.x + rel.y * threat.velocity.y) / speed2, 0.0f, seconds);
  Vec2 closest = rel + threat.velocity * t;
  float distance = std::sqrt(closest.x * closest.x + closest.y * closest.y);
  float intrusion = threat.radius - distance;
  if (intrusion <= 0) return 0;
  // Sooner is worse: a hit now cannot be dodged later.
  return intrusion * (1.5f - t / seconds);
}

const BotTarget* BotPlanner::PickTarget(const BotView& view) const {
  const BotTarget* best = nullptr;
  float bestY = 0;
  for (const BotTarget& target : view.targets) {
    float soon = target.position.y + target.velocity.y * 0.5f;
    if (soon < view.tank.y + 3 || target.position.y > 15 || std::abs(target.position.x) > view.halfWidth + 0.5f) continue;
    if (!best || target.position.y < bestY) {
      best = &target;
      bestY = target.position.y;
    }
  }
  return best;
}

std::optional<Vec2> BotPlanner::PickPickup(const BotView& view) const {
  if (!view.bullets.empty() || !view.rams.empty()) return std::nullopt;
  std::optional<Vec2> best;
  float bestDistance = 0;
  for (Vec2 p : view.pickups) {
    if (p.y < view.bottom - 1 || p.y > view.top + 6 || std::abs(p.x) > view.halfWidth + 1) continue;
    const Vec2 in{std::clamp(p.x, -view.halfWidth, view.halfWidth), std::clamp(p.y, view.bottom, view.top)};
    const float d = (in - view.tank).Length();
    if (!best || d < bestDistance) {
      best = in;
      bestDistance = d;
    }
  }
  return best;
}

float BotPlanner::Cost(const BotView& view, Vec2 point, const BotTarget* aim, std::optional<Vec2> pickup) const {
  float cost = 0;
  for (const BotThreat& b : view.bullets) cost += bulletWeight * Danger(b, point);
  for (const BotThreat& r : view.rams) cost += ramWeight * Danger(r, point, ramHorizon);
  for (const BotZone& z : view.zones) {
    // Depth inside the box grown by the margin, across (beams run down the screen).
    const float inX = std::min(point.x - (z.min.x - zoneMargin), (z.max.x + zoneMargin) - point.x);
    const float inY = std::min(point.y - (z.min.y - zoneMargin), (z.max.y + zoneMargin) - point.y);
    if (inX > 0 && inY > 0) cost += zoneWeight * std::min(inX, 2 * zoneMargin + 1);
  }
  if (aim) {
    // Where the target will be when bullets fired now reach it (bullets are fast: a rough lead).
    float lead = std::clamp((aim->position.y - point.y) / 25.0f, 0.0f, 1.0f);
    float aimX = aim->position.x + aim->velocity.x * lead;
    cost += aimWeight * std::min(std::abs(point.x - aimX), 4.0f);
  }
  Vec2 d = point - view.tank;
  cost += moveWeight * std::sqrt(d.x * d.x + d.y * d.y);
  cost += centerWeight * std::abs(point.x);
  if (pickup) cost += pickupWeight * (point - *pickup).Length();
  return cost;
}

namespace {

/// Keeps the threats whose path over `seconds` can come within their radius of the band at all.
std::vector<BotThreat> Near(const std::vector<BotThreat>& threats, const BotView& v, float seconds) {
  std::vector<BotThreat> out;
  for (const BotThreat& t : threats) {
    const float speed = t.velocity.Length();
    const float ahead = t.reach > 0 && speed > 1e-3f ? std::max(seconds, t.reach / speed) : seconds;
    Vec2 end = t.position + t.velocity * ahead;
    float minX = std::min(t.position.x, end.x) - t.radius, maxX = std::max(t.position.x, end.x) + t.radius;
    float minY = std::min(t.position.y, end.y) - t.radius, maxY = std::max(t.position.y, end.y) + t.radius;
    if (maxX < -v.halfWidth || minX > v.halfWidth || maxY < v.bottom || minY > v.top) continue;
    out.push_back(t);
  }
  return out;
}

} // namespace

Vec2 BotPlanner::Choose(const BotView& seen) const {
  BotView view = seen;
  view.bullets = Near(seen.bullets, seen, horizon);
  view.rams = Near(seen.rams, seen, ramHorizon);
  const BotTarget* aim = PickTarget(view);
  const std::optional<Vec2> pickup = PickPickup(view);
  Vec2 best = view.tank;
  float bestCost = Cost(view, best, aim, pickup);
  for (float y = view.bottom; y <= view.top + 1e-3f; y += 2 * step) {
    for (float x = -view.halfWidth; x <= view.halfWidth + 1e-3f; x += step) {
      Vec2 p{x, y};
      float c = Cost(view, p, aim, pickup);
      if (c < bestCost - 1e-4f) {
        bestCost = c;
        best = p;
      }
    }
  }
  return best;
}

} // namespace tf
