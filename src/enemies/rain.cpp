/*
 * A countdown in Update drops spots at random intervals, and each spot then lives on timeline
 * events of its own. One event scrolls it for its whole life; another waits out the first half and
 * then starts the fade that ends by destroying it. The callbacks hold Refs to the spot and look it
 * up again at each step, since it may be gone by then.
 */
#include "enemies/rain.h"

#include "run/level_run_link.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"
#include "runtime/render/sprite.h"
#include "save/serialization_management.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(Rain)

void Rain::Init() {
  gameObject().SetShown(true);
  timer = Random::Range(minTime, maxTime);
}

void Rain::Die() { gameObject().SetShown(false); }

void Rain::Update() {
  timer -= Time::deltaTime();
  if (timer > 0) return;
  CreateSpot();
  timer = Random::Range(minTime, maxTime);
}

void Rain::CreateSpot() {
  if (spots.empty()) return;
  const GameObject* kind = spots[size_t(Random::Range(0, int(spots.size())))].Get();
  if (!kind) return;
  GameObject* spot = Instantiate(*kind, transform().position() + Vec3{0, 0, 9.01f} + offset, Quat::Identity());
  float scroll = 0;
  // The speed is read once, at the drop, so later changes don't reach this spot; without a run or
  // a ground speed it stays 0 and the spot doesn't scroll.
  if (LevelRunLink* run = LevelRunLink::Current())
    if (std::optional<float> ground = run->GroundSpeed()) scroll = *ground * SerializationManagement::speed;

  Ref<GameObject> spotRef = spot;
  EventManager& events = EventManager::GetInstance();
  events.AddEvent(spot, UpdateMethod::Update, spotLifetime, [spotRef, scroll](TemporaryEvent& e) {
    GameObject* s = spotRef.Get();
    LevelRunLink* run = LevelRunLink::Current();
    if (!s || !run || !run->User()) return;
    Transform& t = s->transform();
    t.SetPosition(t.position() + Vec3{0, -1, 0} * (scroll * e.DeltaTime()));
  }, nullptr);
  const float half = spotLifetime * 0.5f;
  // With a lifetime of 2, this waits 1 s at full colour and then adds a 1 s fade, so the spot is
  // destroyed at about 2 s.
  events.AddEvent(spot, UpdateMethod::Update, half, nullptr, [spotRef, half](TemporaryEvent&) {
    if (!spotRef) return;
    EventManager::GetInstance().AddEvent(
        spotRef.Get(), UpdateMethod::Update, half,
        [spotRef](TemporaryEvent& e) {
          GameObject* s = spotRef.Get();
          Sprite* r = s ? s->FindInTree<Sprite>(true) : nullptr;
          if (r) r->color = Color::Lerp(Color(1, 1, 1, 1), Color(1, 1, 1, 0), Clamp01(e.Timer() / e.timeToFinish));
        },
        [spotRef](TemporaryEvent&) {
          if (GameObject* s = spotRef.Get()) Destroy(s);
        });
  });
}

} // namespace tf
