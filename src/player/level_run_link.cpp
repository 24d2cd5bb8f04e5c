/*
 * Decides which link callers reach: an installed override first, otherwise a single shared wrapper
 * that forwards to the present level controller, or null when there is no controller. Callers
 * should ask Current() each time instead of keeping the pointer, because the wrapper is only
 * pointed at a new controller inside that call.
 */
#include "player/level_run_link.h"

#include "core/game_management.h"
#include "core/level_manager.h"
#include "world/background_management.h"

namespace tf {
namespace {

/// The link of a real run: the level controller of the loaded level scene.
class ControllerLink final : public LevelRunLink {
public:
  // Must run before the other methods, which dereference controller_ without a check.
  void Bind(GameManagement& controller) { controller_ = &controller; }

  Vec2 PlayField() const override { return controller_->PlayField(); }
  void AddToTimeline(const EventPtr& e) override { controller_->AddToTimeline(e); }
  void RemoveFromTimeline(const TemporaryEvent& e) override { controller_->RemoveFromTimeline(e); }
  void Lose() override { controller_->Lose(); }
  void ShakeCamera() override { controller_->ShakeCamera(); }
  void UpdateAttacks() override { controller_->UpdateAttacks(); }
  RunTally* Tally() override { return &controller_->tally; }
  std::optional<float> GroundSpeed() const override {
    // The cast gives null for a controller that is not a LevelManager; that case, an empty
    // background list and a null first entry all report no speed.
    auto* level = dynamic_cast<LevelManager*>(controller_);
    if (!level || level->bgManagement.empty() || !level->bgManagement[0]) return std::nullopt;
    return level->bgManagement[0]->speed;
  }

private:
  GameManagement* controller_ = nullptr;
};

// Not owned: whoever installs a link must keep it alive until it is replaced or reset with null.
LevelRunLink* override_ = nullptr;

} // namespace

LevelRunLink* LevelRunLink::Current() {
  if (override_) return override_;
  GameManagement* controller = GameManagement::Instance();
  if (!controller) return nullptr;
  // Bound again on every call: the controller changes with every level scene.
  static ControllerLink link;
  link.Bind(*controller);
  return &link;
}

void LevelRunLink::SetOverride(LevelRunLink* link) { override_ = link; }

Vec2 RunPlayField() {
  if (LevelRunLink* run = LevelRunLink::Current()) return run->PlayField();
  return {16, 32};
}

} // namespace tf
