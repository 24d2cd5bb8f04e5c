/*
 * Scrolls stacked tiles downwards and recycles them. Creation picks the next kind in turn, places
 * its clone one tile height above the newest one and queues the kind; the update moves every tile,
 * then retires the oldest for each new one. The queue and the per-kind lists must change together:
 * the queue's front names the kind whose first clone is the oldest tile.
 */
#include "world/background_management.h"

#include <cmath>
#include <limits>

#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/render/sprite.h"
#include "save/serialization_management.h"

namespace tf {

TF_REGISTER_COMPONENT(BackgroundManagement)

float BackgroundObject::Y() const { return obj ? obj->transform().position().y : std::numeric_limits<float>::quiet_NaN(); }
Transform* BackgroundObject::SpawnPoint() const { return obj ? obj->transform().Find("Spawn Point") : nullptr; }

// The NaN of an empty kind makes every comparison false, so such a kind never counts as having
// scrolled out.
float BackgroundGroub::Y() const { return objects.empty() ? std::numeric_limits<float>::quiet_NaN() : objects.front().Y(); }
Transform* BackgroundGroub::SpawnPoint() const { return objects.empty() ? nullptr : objects.back().SpawnPoint(); }

void BackgroundGroub::Initialize(Vec3 pos, Quat oriantation, GameObject& parent) {
  const GameObject* source = backgrounds.Get();
  if (!source) return;
  GameObject* clone = Instantiate(*source, Vec3{pos.x, pos.y, parent.transform().position().z}, oriantation);
  objects.push_back({clone});
  clone->transform().SetParent(&parent.transform());
  Vec3 local = clone->transform().localPosition();
  // Puts the tile in the parent's own plane, whatever z the clone kept when it was attached.
  clone->transform().SetLocalPosition({local.x, local.y, 0});
  BackgroundManagement* owner = management.Get();
  if (owner && owner->flip) {
    if (owner->invert)
      if (auto* sprite = clone->FindInTree<Sprite>(true)) {
        Transform& t = sprite->transform();
        Vec3 s = t.localScale();
        t.SetLocalScale({s.x, -s.y, s.z});
      }
    // Toggles per tile across all kinds, even if the clone has no sprite: the first tile is
    // upright, the second mirrored.
    owner->invert = !owner->invert;
  }
}

void BackgroundManagement::OnCreate() {
  // Must come before the first tile is created, because Initialize reads `flip` and `invert`
  // through this reference.
  for (BackgroundGroub& g : groubs) g.management = this;
  CreateNextBackground();
  CreateNextBackground();
}

void BackgroundManagement::CreateNextBackground() {
  if (groubs.empty()) return;
  int32_t kind = lastSelected % int32_t(groubs.size());
  lastSelected += 1;
  Vec3 pos;
  Quat rot;
  // For the first tile there is nothing to stack on, so it starts at the default position and
  // rotation.
  if (lastGroub >= 0) {
    const BackgroundGroub& last = groubs[size_t(lastGroub)];
    // Stacked on the newest tile, so that no seam opens however far the tiles moved this frame.
    if (!last.objects.empty() && last.objects.back().obj)
      pos = last.objects.back().obj->transform().position() + Vec3{0, size.y, 0};
    else if (const GameObject* t = last.backgrounds.Get())
      pos = t->transform().position() + Vec3{0, size.y, 0};
    if (Transform* spawn = last.SpawnPoint()) rot = spawn->rotation();
  }
  groubs[size_t(kind)].Initialize(pos, rot, gameObject());
  lastGroub = kind;
  createdBackgrounds.push_back(kind);
}

void BackgroundManagement::Update() {
  if (!moving) return;
  float offset = speed * Time::deltaTime() * SerializationManagement::speed;
  for (BackgroundGroub& g : groubs)
    for (BackgroundObject& o : g.objects)
      if (GameObject* tile = o.obj.Get()) tile->transform().Translate({0, -offset, 0});
  // Shipped ground makes one tile every few seconds; whatever the tile height, the speed and the
  // frame time, a frame makes no more than a few, and the rest follow in the next frames.
  for (int made = 0; made < kMaxTilesPerFrame && !createdBackgrounds.empty(); ++made) {
    BackgroundGroub& head = groubs[size_t(createdBackgrounds.front())];
    // With a height of 32 the oldest tile goes once its y is below -32: at -33 the newest of two
    // is at -1, and the new one lands at 31.
    if (head.objects.empty() || !(head.Y() < -size.y)) break;
    createdBackgrounds.pop_front();
    // If the new tile is of the same kind it joins the back of this list, so the front is still
    // the oldest tile, the one removed below.
    CreateNextBackground();
    if (GameObject* oldest = head.objects.front().obj.Get()) Destroy(oldest);
    head.objects.pop_front();
  }
}

} // namespace tf
