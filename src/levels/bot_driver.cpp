#include "levels/bot_driver.h"

#include "levelrun/game_management.h"
#include "levelrun/level_manager.h"
#include "enemies/enemy.h"
#include "enemies/explodable_enemy.h"
#include "enemies/helicopter.h"
#include "enemies/mine.h"
#include "enemies/rockets_spawner.h"
#include "enemies/tower_rocket.h"
#include "player/bullet.h"
#include "player/health_handler.h"
#include "player/object_tags.h"
#include "player/pickup.h"
#include "player/player.h"
#include "player/attack_record.h"
#include "run/level_run_link.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/input/input.h"
#include "runtime/physics/collider.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_rect.h"
#include "save/serialization_management.h"

namespace tf {

TF_REGISTER_COMPONENT(BotDriver)

namespace {

Vec2 Up2D(const Transform& t) {
  Vec3 up = t.rotation() * Vec3{0, 1, 0};
  return {up.x, up.y};
}

/// Units ahead of an enemy's path the bot keeps clear of, whatever its speed.
constexpr float kRamReach = 3.5f;

/// Units down its column a barrage's coming rocket is watched.
constexpr float kColumnReach = 30;

/// The hazards on the ground scroll with it; a generator carries them at about its speed.
Vec2 GroundVelocity() {
  LevelRunLink* run = LevelRunLink::Current();
  std::optional<float> ground = run ? run->GroundSpeed() : std::nullopt;
  return {0, -(ground ? *ground : 3.0f) * SerializationManagement::speed};
}

/// Mines and helicopter strips are places to keep away from; armed towers are targets and, like
/// enemies, bodies to keep clear of.
void LookAtHazards(BotView& view) {
  const Engine& engine = Engine::Current();
  const Vec2 ground = GroundVelocity();
  for (Mine* m : engine.FindAll<Mine>())
    view.rams.push_back({m->transform().position().xy(), ground, 1.6f});
  for (Helicopter* h : engine.FindAll<Helicopter>())
    view.rams.push_back({h->transform().position().xy(), ground, h->generationRange + h->explosionRange + 0.8f});
  // A lit barrage mark is a rocket about to fall straight down its column.
  for (RocketsSpawner* r : engine.FindAll<RocketsSpawner>(true)) {
    const float speed = r->shootOptions.speed * SerializationManagement::speed;
    for (const Ref<Sprite>& mark : r->marks)
      if (mark && mark->gameObject().visibleInTree())
        view.bullets.push_back({mark->transform().position().xy(), {0, -speed}, 1.3f, kColumnReach});
  }
  for (TowerRocket* t : engine.FindAll<TowerRocket>()) {
    if (t->dead) continue;
    auto* health = t->gameObject().GetComponent<HealthHandler>();
    view.targets.push_back({t->transform().position().xy(), ground, health ? health->CurrentHealth() : 1});
  }
}

} // namespace

Vec2 BotDriver::WorldToWindow(Vec3 world) {
  if (Camera* camera = Camera::main()) {
    Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  const Viewport& v = Input::viewport();
  float ppu = v.size.y / 32.0f;
  return {v.origin.x + v.size.x * 0.5f + world.x * ppu, v.origin.y + v.size.y * 0.5f - world.y * ppu};
}

BotView BotDriver::Look(const Player& tank) {
  BotView view;
  view.tank = tank.transform().position().xy();
  GameManagement* gm = GameManagement::Instance();
  Vec2 field = gm ? gm->PlayField() : Vec2{16, 32};
  view.halfWidth = field.x * 0.5f - 1.0f;
  float top = field.y * 0.5f - 1;
  view.bottom = tank.downOffset - top + 0.5f;
  view.top = view.bottom + 6;
  // Enemy bullets are cloned at the top of the scene (the player's own sit under the tank's
  // "Player Bullets" object): the roots tagged "Bullet" are all there is to look at.
  for (GameObject* root : Engine::Current().activeScene().roots()) {
    if (!root->visibleInTree() || !root->CompareTag(tags::Bullet)) continue;
    auto* b = root->GetComponent<Bullet>();
    if (!b || b->initialUp.y > 0) continue;  // the player's own
    Vec2 up = Up2D(b->transform());
    view.bullets.push_back({b->transform().position().xy(), up * b->speed, 1.3f});
  }
  for (const Pickup* p : Engine::Current().FindAll<Pickup>())
    view.pickups.push_back(p->transform().position().xy());
  if (gm) {
    // Beams of the bosses (their children tagged "BossLesser"): boxes to stay out of while shown.
    // Only the bosses' own trees are searched: a scan of every collider costs more than the rest.
    for (Enemy* e : gm->enemies.Items()) {
      if (!e->IsBoss() || !e->gameObject().visibleInTree()) continue;
      for (Collider* c : e->gameObject().FindAllInTree<Collider>())
        if (c->enabled() && c->gameObject().CompareTag(tags::BossLesser)) view.zones.push_back({c->boundsMin(), c->boundsMax()});
    }
    for (Enemy* e : gm->enemies.Items()) {
      if (!e->gameObject().visibleInTree()) continue;
      Vec2 p = e->transform().position().xy();
      Vec2 v{0, -e->CurrentSpeed() * SerializationManagement::speed};
      if (!e->moving) v = {0, 0};
      // A kamikaze goes off within its danger distance of the tank; every body is watched far
      // enough ahead to step aside from it.
      const auto* kamikaze = dynamic_cast<const ExplodableEnemy*>(e);
      view.rams.push_back({p, v, kamikaze ? kamikaze->dangerRegion + 1.2f : 2.6f, kRamReach});
      auto* health = e->gameObject().GetComponent<HealthHandler>();
      view.targets.push_back({p, v, health ? health->CurrentHealth() : 1});
    }
  }
  LookAtHazards(view);
  return view;
}

void BotDriver::Update() {
  ++frame_;
  GameManagement* gm = GameManagement::Instance();
  if (!gm) return;
  if (repairTapFrames_ > 0) {
    if (--repairTapFrames_ == 0) Input::InjectPointerUp(Input::mousePosition());
    return;
  }
  Player* tank = gm->User();
  if (gm->lost) {
    if (pressed_) Release();
    if (gm->runOver) return;
    if (repairWithCoins && gm->coins.Value() >= gm->repairPrice) TapRepair("Repair");
    else if (repairWithAd && !adAsked_ && (adRepairsPerRun < 0 || adRepairs_ < adRepairsPerRun) && TapRepair("Repairads")) {
      adAsked_ = true;
      ++adRepairs_;
    }
    return;
  }
  adAsked_ = false;
  if (!tank || !tank->gameObject().visibleInTree() || gm->won) {
    if (pressed_) Release();
    return;
  }
  if (!pressed_) {
    Press(tank->transform().position().xy());
    pressFrame_ = frame_;
    return;
  }
  // A press that something drawn over the play field caught (the fade at the start) did not grab
  // the tank: let go and press again.
  if (!tank->clickOffset && frame_ - pressFrame_ > 3) {
    Release();
    return;
  }
  if (attackEvery > 0 && frame_ % attackEvery == 0 && TapAttack(*tank)) return;
  // A data value below 2 means every frame (and is never a divisor).
  if (thinkEvery > 1 && frame_ % thinkEvery != 0) return;
  MoveTo(planner.Choose(Look(*tank)));
}

void BotDriver::Press(Vec2 world) {
  Vec2 pixel = WorldToWindow({world.x, world.y, 0});
  Input::InjectPointerDown(pixel);
  grabOffset_ = {0, 0};
  pressed_ = true;
}

void BotDriver::MoveTo(Vec2 world) {
  Vec2 pointer = world - grabOffset_;
  Input::InjectPointerMove(WorldToWindow({pointer.x, pointer.y, 0}));
}

void BotDriver::Release() {
  Input::InjectPointerUp(Input::mousePosition());
  pressed_ = false;
}

bool BotDriver::TapRepair(const char* method) {
  GameManagement* gm = GameManagement::Instance();
  if (!gm || !gm->repairPanel) return false;
  for (Button* button : gm->repairPanel->FindAllInTree<Button>()) {
    if (button->onClick.method != method || !button->IsInteractable()) continue;
    auto* rect = button->gameObject().GetComponent<UiRect>();
    if (!rect) continue;
    TapAt(*rect);
    return true;
  }
  return false;
}

void BotDriver::TapAt(UiRect& rect) {
  Input::InjectPointerDown(Input::CanvasToScreen(rect.canvasPosition()));
  repairTapFrames_ = 2;
}

bool BotDriver::TapAttack(const Player& tank) {
  GameManagement* gm = GameManagement::Instance();
  if (!gm || gm->countersUI.empty()) return false;
  std::vector<BotAttackOption> options;
  for (const AttackCounter& counter : gm->countersUI) {
    const SpecialAttack* attack = tank.GetSpecialAttack(counter.attackID);
    options.push_back({counter.attackID, attack ? attack->counter.Value() : 0,
                       counter.button && counter.button->IsInteractable() && counter.button->gameObject().visibleInTree()});
  }
  const BotView view = Look(tank);
  BotSituation s;
  if (const HealthHandler* h = tank.healthHandler(); h && h->maxHealth > 0) s.health = float(h->CurrentHealth()) / float(h->maxHealth);
  s.shielded = tank.shelter && tank.shelter->shown();
  const float top = gm->PlayField().y * 0.5f;
  for (const BotTarget& t : view.targets)
    if (t.position.y > view.tank.y + 2 && t.position.y < top) ++s.targetsAhead;
  for (const BotThreat& b : view.bullets)
    if (planner.Danger(b, view.tank, 0.6f) > 0) ++s.bulletsClose;
  if (const auto* level = dynamic_cast<const LevelManager*>(gm)) s.finale = level->finaleStarted;
  const std::optional<std::string> pick = arsenal.Choose(options, s);
  if (!pick) return false;
  for (const AttackCounter& counter : gm->countersUI) {
    if (counter.attackID != *pick || !counter.button) continue;
    auto* rect = counter.button->gameObject().GetComponent<UiRect>();
    if (!rect) return false;
    // One finger: let go of the tank, tap the button, grab the tank again afterwards.
    if (pressed_) Release();
    TapAt(*rect);
    return true;
  }
  return false;
}

} // namespace tf
