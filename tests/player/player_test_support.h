#pragma once
// Helpers of the player-side tests: an engine with a fresh save store, a stand-in for the level
// run (play field, run timeline, loss), and small builders for bullets, tanks and targets.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "player/bullet.h"
#include "player/bullet_level.h"
#include "player/health_handler.h"
#include "player/object_tags.h"
#include "player/player.h"
#include "run/level_run_link.h"
#include "runtime/core/engine.h"
#include "runtime/core/paths.h"
#include "runtime/core/random.h"
#include "runtime/input/input.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/render/camera.h"
#include "save/save_system.h"
#include "support/engine_harness.h"
#include "support/scratch_dir.h"
#include "timeline/event_manager.h"

namespace tf::test {

/// The level run as the player's side sees it, with every call recorded.
class FakeRun final : public LevelRunLink {
public:
  // Declared inline (the header is included by several test files); never built from data.
  static const ComponentType& StaticType() {
    static const ComponentType type = ComponentType::Make<FakeRun>("FakeRun");
    return type;
  }
  const ComponentType& Type() const override { return StaticType(); }

  Vec2 field{16, 32};
  std::vector<EventPtr> timeline;
  int loses = 0;
  int shakes = 0;
  int attackUpdates = 0;
  std::optional<float> ground;

  Vec2 PlayField() const override { return field; }
  void AddToTimeline(const EventPtr& e) override { timeline.push_back(e); }
  void RemoveFromTimeline(const TemporaryEvent& e) override {
    std::erase_if(timeline, [&](const EventPtr& p) { return p.get() == &e; });
  }
  void Lose() override { ++loses; }
  void ShakeCamera() override { ++shakes; }
  void UpdateAttacks() override { ++attackUpdates; }
  std::optional<float> GroundSpeed() const override { return ground; }

  /// Pauses or resumes everything on the run's timeline, as the controller does.
  void SetTimelinePaused(bool paused) {
    for (const EventPtr& e : timeline) e->paused = paused;
  }
};

/// An engine, a save store in a fresh folder, and (unless a test takes it away) a level run.
class PlayerTest : public EngineTest {
protected:
  PlayerTest() : run(*CreateObject("Level Run")->AddComponent<FakeRun>()) {
    Paths::SetDataDir(dataDir.path());
    SaveSystem::Unload();
    SaveSystem::Initialize("Data1");
    LevelRunLink::SetOverride(&run);
    EventManager::GetInstance();
  }
  ~PlayerTest() override {
    LevelRunLink::SetOverride(nullptr);
    SaveSystem::Unload();
  }

  /// No level run at all (a tank or bullet placed outside a level).
  void LeaveRun() { LevelRunLink::SetOverride(nullptr); }

  /// A bullet template: tag "Bullet", a kinematic body and a trigger circle.
  GameObject* BulletTemplate(const std::string& name = "bullet", int32_t damage = 50) {
    GameObject* t = engine.CreateTemplate(name);
    t->SetTag(std::string(tags::Bullet));
    t->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    auto* circle = t->AddComponent<CircleCollider>();
    circle->isTrigger = true;
    circle->radius = 0.15f;
    t->AddComponent<Bullet>()->damage = damage;
    return t;
  }

  /// A live bullet fired up (player's) or down (enemy's) at `position`.
  Bullet* FireBullet(bool up, Vec2 position = {}, int32_t damage = 50) {
    GameObject* t = BulletTemplate("bullet", damage);
    GameObject* b = Instantiate(*t, Vec3(position, 0), Quat::FromZ(up ? 0.0f : 180.0f));
    return b->GetComponent<Bullet>();
  }

  /// A live object with a tag and a trigger collider: what a bullet or the tank touches.
  Collider& Thing(const std::string& tag, Vec2 position = {}, float zDegrees = 0) {
    GameObject* o = engine.CreateObject(tag.empty() ? "thing" : tag);
    if (!tag.empty()) o->SetTag(tag);
    o->transform().SetPosition(Vec3(position, 0));
    o->transform().SetRotation(Quat::FromZ(zDegrees));
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    return *box;
  }

  /// A tank template like the shipped ones, without art: tag "Player", a dynamic body, a solid
  /// capsule, a health handler and a three-bullet base level.
  GameObject* TankTemplate(int32_t maxHealth = 100) {
    GameObject* t = engine.CreateTemplate("tank");
    t->SetTag(std::string(tags::Player));
    t->AddComponent<Rigidbody>();
    auto* capsule = t->AddComponent<CapsuleCollider>();
    capsule->size = {1.5f, 2};
    t->AddComponent<HealthHandler>()->maxHealth = maxHealth;
    auto* tank = t->AddComponent<Player>();
    BulletLevel base;
    base.bulletTemplate = BulletTemplate("tank bullet", 5);
    base.amount = 3;
    base.speed = 10;
    base.angleOffset = 10;
    tank->bulletLevels = {base};
    return t;
  }

  /// A tank cloned from `original` at `position`, after its first frame.
  Player* SpawnTank(GameObject* original, Vec2 position = {0, -8}) {
    GameObject* o = Instantiate(*original, Vec3(position, 0), Quat::Identity());
    Player* tank = o->GetComponent<Player>();
    Step();
    return tank;
  }
  Player* SpawnTank(Vec2 position = {0, -8}) { return SpawnTank(TankTemplate(), position); }

  /// The main camera (size 16 at the origin, the 540 x 1080 headless picture).
  Camera& SceneCamera() {
    if (Camera* c = Camera::main()) return *c;
    return *engine.CreateObject("Main Camera")->AddComponent<Camera>();
  }
  /// The window pixel of a world point.
  Vec2 PixelOf(Vec2 world) { return SceneCamera().WorldToScreenPoint(Vec3(world, 0)).xy(); }

  /// Every live bullet, in creation order.
  std::vector<Bullet*> LiveBullets() {
    std::vector<Bullet*> out;
    for (Bullet* b : engine.FindAll<Bullet>())
      if (!b->gameObject().IsBeingDestroyed()) out.push_back(b);
    return out;
  }

  FakeRun& run;  // on an object of the test's scene
  ScratchDir dataDir{"treadfire-player"};
};

} // namespace tf::test
