#include "levels/bot_driver.h"

#include <algorithm>
#include <cmath>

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
#include "runtime/core/time.h"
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

/// What the bot's eyes take in: all of the level, or a person's share of it.
struct Eyes {
  bool asPerson = false;
  Vec2 screenMin, screenMax;  // the world rectangle on the screen
  std::vector<BotDriver::Sighting> bullets, rams;  // one for each of view.bullets, view.rams

  bool OnScreen(Vec2 p) const { return p.x >= screenMin.x && p.x <= screenMax.x && p.y >= screenMin.y && p.y <= screenMax.y; }
  /// False for what a person would not see; otherwise notes the sighting when it is a threat.
  bool Sees(Vec2 p) const { return !asPerson || OnScreen(p); }
  void Bullet(const Object& o, Vec2 p) { bullets.push_back({o.Id(), OnScreen(p)}); }
  void Ram(const Object& o, Vec2 p) { rams.push_back({o.Id(), OnScreen(p)}); }
};

/// Half the largest side of the pictures drawn for `object`, world units: how large it looks.
float ArtRadius(const GameObject& object) {
  float radius = 0;
  for (const Sprite* s : object.FindAllInTree<Sprite>()) {
    if (!s->sprite) continue;
    const Vec2 size = s->sprite->worldSize();
    const Vec3 scale = s->transform().lossyScale();
    radius = std::max(radius, 0.5f * std::max(size.x * std::abs(scale.x), size.y * std::abs(scale.y)));
  }
  return radius;
}

/// Units a person keeps between the tank's middle and the art of what blows up (a kamikaze, a
/// helicopter's carpet): the blast is as large as its flash looks, its reach in numbers unknown.
constexpr float kPersonBlastMargin = 1.6f;
/// Units kept from any enemy body.
constexpr float kBodyRadius = 2.6f;

/// Mines and helicopter strips are places to keep away from; armed towers are targets and, like
/// enemies, bodies to keep clear of.
void LookAtHazards(BotView& view, Eyes& eyes) {
  const Engine& engine = Engine::Current();
  const Vec2 ground = GroundVelocity();
  for (Mine* m : engine.FindAll<Mine>()) {
    const Vec2 p = m->transform().position().xy();
    if (!eyes.Sees(p)) continue;
    view.rams.push_back({p, ground, 1.6f});
    eyes.Ram(*m, p);
  }
  for (Helicopter* h : engine.FindAll<Helicopter>()) {
    const Vec2 p = h->transform().position().xy();
    if (!eyes.Sees(p)) continue;
    const float strip = eyes.asPerson ? ArtRadius(h->gameObject()) + kPersonBlastMargin : h->generationRange + h->explosionRange + 0.8f;
    view.rams.push_back({p, ground, strip});
    eyes.Ram(*h, p);
  }
  // A lit barrage mark is a rocket about to fall straight down its column.
  for (RocketsSpawner* r : engine.FindAll<RocketsSpawner>(true)) {
    const float speed = r->shootOptions.speed * SerializationManagement::speed;
    for (const Ref<Sprite>& mark : r->marks) {
      if (!mark || !mark->gameObject().visibleInTree()) continue;
      const Vec2 p = mark->transform().position().xy();
      if (!eyes.Sees(p)) continue;
      view.bullets.push_back({p, {0, -speed}, 1.3f, kColumnReach});
      eyes.Bullet(*mark, p);
    }
  }
  for (TowerRocket* t : engine.FindAll<TowerRocket>()) {
    if (t->dead) continue;
    const Vec2 p = t->transform().position().xy();
    if (!eyes.Sees(p)) continue;
    auto* health = t->gameObject().GetComponent<HealthHandler>();
    view.targets.push_back({p, ground, health && !eyes.asPerson ? health->CurrentHealth() : 1});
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

BotView BotDriver::Look(const Player& tank, bool asPerson, std::vector<Sighting>* sightings) {
  BotView view;
  view.tank = tank.transform().position().xy();
  GameManagement* gm = GameManagement::Instance();
  Vec2 field = gm ? gm->PlayField() : Vec2{16, 32};
  view.halfWidth = field.x * 0.5f - 1.0f;
  float top = field.y * 0.5f - 1;
  view.bottom = tank.downOffset - top + 0.5f;
  view.top = view.bottom + 6;
  Eyes eyes;
  eyes.asPerson = asPerson;
  {
    const Camera* camera = Camera::main();
    const Vec2 middle = camera ? camera->transform().position().xy() : Vec2{0, 0};
    const Vec2 half = (camera ? camera->viewSize() : field) * 0.5f;
    eyes.screenMin = middle - half;
    eyes.screenMax = middle + half;
  }
  // Enemy bullets are cloned at the top of the scene (the player's own sit under the tank's
  // "Player Bullets" object): the roots tagged "Bullet" are all there is to look at.
  for (GameObject* root : Engine::Current().activeScene().roots()) {
    if (!root->visibleInTree() || !root->CompareTag(tags::Bullet)) continue;
    auto* b = root->GetComponent<Bullet>();
    if (!b || b->initialUp.y > 0) continue;  // the player's own
    const Vec2 p = b->transform().position().xy();
    if (!eyes.Sees(p)) continue;
    Vec2 up = Up2D(b->transform());
    view.bullets.push_back({p, up * b->speed, 1.3f});
    eyes.Bullet(*root, p);
  }
  for (const Pickup* p : Engine::Current().FindAll<Pickup>())
    if (eyes.Sees(p->transform().position().xy())) view.pickups.push_back(p->transform().position().xy());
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
      if (!eyes.Sees(p)) continue;
      Vec2 v{0, -e->CurrentSpeed() * SerializationManagement::speed};
      if (!e->moving) v = {0, 0};
      // A kamikaze goes off within its danger distance of the tank; every body is watched far
      // enough ahead to step aside from it.
      const auto* kamikaze = dynamic_cast<const ExplodableEnemy*>(e);
      float radius = kBodyRadius;
      if (kamikaze) radius = asPerson ? std::max(kBodyRadius, ArtRadius(e->gameObject()) + kPersonBlastMargin) : kamikaze->dangerRegion + 1.2f;
      view.rams.push_back({p, v, radius, kRamReach});
      eyes.Ram(*e, p);
      auto* health = e->gameObject().GetComponent<HealthHandler>();
      view.targets.push_back({p, v, health && !asPerson ? health->CurrentHealth() : 1});
    }
  }
  LookAtHazards(view, eyes);
  if (sightings) {
    *sightings = std::move(eyes.bullets);
    sightings->insert(sightings->end(), eyes.rams.begin(), eyes.rams.end());
  }
  return view;
}

void BotDriver::Update() {
  ++frame_;
  if (!noiseSeeded_) {
    noise_ = SkillNoise(noiseSeed);
    noiseSeeded_ = true;
  }
  clock_ += double(Time::unscaledDeltaTime());
  const double now = clock_;
  GameManagement* gm = GameManagement::Instance();
  if (!gm) return;
  if (repairTapFrames_ > 0) {
    if (--repairTapFrames_ == 0) Input::InjectPointerUp(Input::mousePosition());
    return;
  }
  // Hands off: no press, no button of the level (the repair offer runs out by itself).
  if (!skill.touches) return;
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
  const bool limited = skill.limited();
  if (limited) Notice(*tank, now);
  if (!pressed_) {
    if (now < offTankUntil_) return;
    if (releasedForAttackAt_ >= 0) {
      const float off = float(now - releasedForAttackAt_);
      shortestAttackBreak_ = std::min(shortestAttackBreak_.value_or(off), off);
      releasedForAttackAt_ = -1;
    }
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
  if (limited) return PlayLimited(*tank, now);
  if (attackEvery > 0 && frame_ % attackEvery == 0 && TapAttack(*tank)) return;
  // A data value below 2 means every frame (and is never a divisor).
  if (thinkEvery > 1 && frame_ % thinkEvery != 0) return;
  std::vector<Sighting> sightings;
  const BotView view = Look(*tank, false, &sightings);
  NoteFirstSights(sightings, now);
  const Vec2 point = planner.Choose(view);
  MoveTo(point);
  NoteFingerMove(point - grabOffset_, now, sightings, now);
}

void BotDriver::NoteFirstSights(const std::vector<Sighting>& sightings, double now) {
  for (const Sighting& s : sightings) {
    if (!s.onScreen) continue;
    Sight& sight = sights_[s.id];
    // New, or back on the screen after a gap (a pooled bullet fired again).
    if (sight.lastFrame < frame_ - thinkEvery - 1) sight = Sight{now, frame_, false};
    sight.lastFrame = frame_;
  }
  if (frame_ % 600 == 0)
    std::erase_if(sights_, [&](const auto& entry) { return entry.second.lastFrame < frame_ - 60; });
}

void BotDriver::Notice(const Player& tank, double now) {
  Glimpse glimpse{now, {}, {}};
  glimpse.view = Look(tank, true, &glimpse.sightings);
  NoteFirstSights(glimpse.sightings, now);
  glimpses_.push_back(std::move(glimpse));
  // Keep the newest view old enough to act on, and the ones after it.
  while (glimpses_.size() > 1 && glimpses_[1].time <= now - skill.seeDelay + 1e-6) glimpses_.pop_front();
}

const BotDriver::Glimpse* BotDriver::Delayed(double now) const {
  if (glimpses_.empty() || glimpses_.front().time > now - skill.seeDelay + 1e-6) return nullptr;
  return &glimpses_.front();
}

void BotDriver::PlayLimited(const Player& tank, double now) {
  if (attackEvery > 0 && frame_ % attackEvery == 0 && TapAttack(tank)) {
    releasedForAttackAt_ = now;
    offTankUntil_ = now + skill.attackOffTank;
    return;
  }
  const Glimpse* seen = Delayed(now);
  if (seen && (thinkEvery <= 1 || frame_ % thinkEvery == 0)) {
    // The tank under one's own thumb is where it is now; the rest is as it was.
    BotView view = seen->view;
    view.tank = tank.transform().position().xy();
    const Vec2 point = planner.Choose(view);
    if (skill.aimError > 0 && now >= aimDrawnAt_ + skill.aimEvery - 1e-6) {
      aimError_ = Vec2{noise_.Gaussian(), noise_.Gaussian()} * skill.aimError;
      aimDrawnAt_ = now;
    }
    goal_ = {std::clamp(point.x + aimError_.x, -view.halfWidth, view.halfWidth),
             std::clamp(point.y + aimError_.y, view.bottom, view.top)};
    goalSightings_ = seen->sightings;
    goalSeenAt_ = seen->time;
    hasGoal_ = true;
  }
  if (!hasGoal_) return;
  const Vec2 from = pointer_.value_or(tank.transform().position().xy() - grabOffset_);
  Vec2 step = (goal_ - grabOffset_) - from;
  const float length = step.Length();
  if (length < 1e-4f) return;
  const float reach = skill.fingerSpeed * Time::unscaledDeltaTime();
  if (skill.fingerSpeed > 0 && length > reach) step = step * (reach / length);
  const Vec2 pointer = from + step;
  Input::InjectPointerMove(WorldToWindow({pointer.x, pointer.y, 0}));
  NoteFingerMove(pointer, now, goalSightings_, goalSeenAt_);
}

void BotDriver::NoteFingerMove(Vec2 pointer, double now, const std::vector<Sighting>& decidedOn, double seenAt) {
  const float dt = Time::unscaledDeltaTime();
  if (pointer_) {
    const float moved = (pointer - *pointer_).Length();
    if (moved < 1e-4f) return;
    if (dt > 0) fingerTopSpeed_ = std::max(fingerTopSpeed_, moved / dt);
  }
  pointer_ = pointer;
  for (const Sighting& s : decidedOn) {
    auto it = sights_.find(s.id);
    // Not this sighting's answer when the object came (back) on the screen after the look.
    if (it == sights_.end() || it->second.answered || it->second.since > seenAt + 1e-9) continue;
    it->second.answered = true;
    const float reaction = float(now - it->second.since);
    fastestReaction_ = std::min(fastestReaction_.value_or(reaction), reaction);
  }
}

void BotDriver::Press(Vec2 world) {
  Vec2 pixel = WorldToWindow({world.x, world.y, 0});
  Input::InjectPointerDown(pixel);
  grabOffset_ = {0, 0};
  pressed_ = true;
  pointer_ = world;  // the finger lands here: the next move starts from it
}

void BotDriver::MoveTo(Vec2 world) {
  Vec2 pointer = world - grabOffset_;
  Input::InjectPointerMove(WorldToWindow({pointer.x, pointer.y, 0}));
}

void BotDriver::Release() {
  Input::InjectPointerUp(Input::mousePosition());
  pressed_ = false;
  pointer_.reset();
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
  // A limited profile sees the world late and as a person does.
  const Glimpse* seen = skill.limited() ? Delayed(clock_) : nullptr;
  if (skill.limited() && !seen) return false;
  BotView view = seen ? seen->view : Look(tank);
  view.tank = tank.transform().position().xy();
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
