/*
 * Runs a ring of blades through three timed phases that hand over to one another: DoAttack spreads
 * the blades out, its finish callback starts Circle, and Circle's starts Fold, which destroys
 * them. The phases share one Ring, kept alive by the callbacks that hold it, so none of them
 * refers back to the attack record. Each step first checks the tank, because blade positions are
 * measured from it.
 */
#include "attacks/boomerange_attack.h"

#include <memory>

#include "attacks/attack_context.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/core/record_type.h"

namespace tf {

TF_REGISTER_RECORD(BoomerangeAttack, SpecialAttack)

namespace {

/// One firing: the tank, its blades and their offsets.
struct Ring {
  Ref<Player> tank;
  std::vector<Ref<GameObject>> blades;
  std::vector<Vec3> offsets;
  Quat step;
  float localRotateSpeed = 0;
  float enterExit = 0;
  float circling = 0;

  // A tank that is merely hidden counts as gone too. Anchor follows the handle unchecked, so it
  // and Place need a tank that still exists.
  bool TankGone() const { return !tank || !tank->gameObject().visibleInTree(); }
  Vec3 Anchor() const { return tank->transform().position() - Vec3{0, 0, 0.5f}; }
  void Place(float t) {  // t: 0 at the tank, 1 at the full offset
    const Vec3 anchor = Anchor();
    for (size_t i = 0; i < blades.size(); ++i)
      if (blades[i]) blades[i]->transform().SetPosition(Vec3::Lerp(anchor, anchor + offsets[i], t));
  }
  void DestroyBlades() {
    for (const Ref<GameObject>& b : blades)
      if (b) Destroy(b.Get());
  }
};

void Fold(std::shared_ptr<Ring> ring) {
  attacks::Timed(
      nullptr, UpdateMethod::FixedUpdate, ring->enterExit, true,
      [ring](TemporaryEvent& e) {
        if (ring->TankGone()) return e.Stop(true);
        ring->Place(1 - e.Progress());
      },
      [ring](TemporaryEvent&) { ring->DestroyBlades(); });
}

void Circle(std::shared_ptr<Ring> ring) {
  attacks::Timed(
      nullptr, UpdateMethod::FixedUpdate, ring->circling, true,
      [ring](TemporaryEvent& e) {
        if (ring->TankGone()) return e.Stop(true);
        const Vec3 anchor = ring->Anchor();
        for (size_t i = 0; i < ring->blades.size(); ++i) {
          // The turned offset is stored, so Fold later draws the blades in from where they
          // stopped. At 2 degrees a step a full turn takes 180 steps.
          ring->offsets[i] = ring->step * ring->offsets[i];
          if (GameObject* blade = ring->blades[i].Get()) {
            blade->transform().SetPosition(anchor + ring->offsets[i]);
            blade->transform().Rotate(ring->localRotateSpeed);
          }
        }
      },
      [ring](TemporaryEvent&) {
        if (ring->tank) ring->Place(1);
        Fold(ring);
      });
}

} // namespace

std::vector<Vec3> BoomerangeAttack::BladeOffsets(int32_t count, float radius) {
  std::vector<Vec3> out;
  if (count <= 0) return out;
  // Two blades at radius 6 are 180 degrees apart: the first offset is (0, -6), the second (0, 6).
  const Quat spacing = Quat::FromZ(360.0f / float(count));
  Vec3 v{0, radius, 0};
  for (int32_t i = 0; i < count; ++i) {
    v = spacing * v;
    out.push_back(v);
  }
  return out;
}

bool BoomerangeAttack::DoAttack(Player& player) {
  if (!SpecialAttack::DoAttack(player)) return false;
  auto ring = std::make_shared<Ring>();
  ring->tank = &player;
  ring->step = Quat::FromZ(rotateSpeed);
  ring->localRotateSpeed = localRotateSpeed;
  ring->enterExit = enterExitDuration;
  // A lifeTime of 5 with 0.5 s at each end leaves 4 s of circling.
  ring->circling = lifeTime - 2 * enterExitDuration;
  ring->offsets = BladeOffsets(boomerangesCount, radius);
  const Vec3 anchor = ring->Anchor();
  // Without a template the entries are null, but blades and offsets keep matching indices.
  for (size_t i = 0; i < ring->offsets.size(); ++i)
    ring->blades.emplace_back(boomerangeTemplate ? Instantiate(*boomerangeTemplate, anchor, Quat::Identity()) : nullptr);
  attacks::Timed(
      nullptr, UpdateMethod::FixedUpdate, enterExitDuration, true,
      [ring](TemporaryEvent& e) {
        if (ring->TankGone()) return e.Stop(true);
        ring->Place(e.Progress());
      },
      [ring](TemporaryEvent&) {
        if (ring->tank) ring->Place(1);
        Circle(ring);
      });
  return true;
}

} // namespace tf
