/*
 * Advances a single tap by one state per call: search for the control, watch it until it rests,
 * press, then let two further calls pass.
 */
#include "levels/steady_tap.h"

#include <cmath>
#include <vector>

#include "runtime/ui/ui_tap.h"

namespace tf {

SteadyTap::Result SteadyTap::Step(std::string_view name, long waitFrames) {
  if (pressed_) return ++sincePress_ >= 2 ? Result::Done : Result::Waiting;  // the press's frame, then the release's
  std::vector<TapTarget> targets = FindTapTargets(name);
  if (targets.size() > 1) {
    found_.clear();
    for (const TapTarget& t : targets) found_ += (found_.empty() ? "\"" : ", \"") + t.name + "\"";
    foundCount_ = int(targets.size());
    return Result::Ambiguous;
  }
  if (targets.empty()) {
    hasLast_ = false;
    stillFrames_ = 0;
    return counter_++ >= waitFrames ? Result::NotFound : Result::Waiting;
  }
  const Vec2 at = targets.front().canvasPoint;
  const bool still = hasLast_ && std::fabs(last_.x - at.x) < 0.5f && std::fabs(last_.y - at.y) < 0.5f;
  // The first sighting counts 0, so a control at rest is pressed on the third call that sees it; a
  // shift of half a canvas unit or more on either axis starts the count over.
  stillFrames_ = still ? stillFrames_ + 1 : 0;
  last_ = at;
  hasLast_ = true;
  if (stillFrames_ < 2) {
    ++counter_;
    return Result::Waiting;
  }
  TapAt(at);
  pressed_ = true;
  sincePress_ = 0;
  return Result::Waiting;
}

} // namespace tf
