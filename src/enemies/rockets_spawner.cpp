/*
 * Init starts a numbered run, and Iterate lights one mark, then schedules itself after a random
 * pause until the index passes the last mark. Each lit mark has its own timeline event that
 * brightens and moves it and finally fires the salvo, so several marks can glow at once. Two
 * counters retire stale callbacks: the run number stops old chains, and the use count per mark
 * stops old lightings.
 */
#include "enemies/rockets_spawner.h"

#include "runtime/core/random.h"
#include "runtime/core/transform.h"
#include "runtime/render/sprite.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(RocketsSpawner)

namespace {
const Color kMarkClear(1, 0, 0, 0);
const Color kMarkLit(1, 0, 0, 1);
} // namespace

void RocketsSpawner::OnCreate() { markUse_.assign(marks.size(), 0); }

void RocketsSpawner::Init() {
  current = 0;
  Iterate(++run_);
}

void RocketsSpawner::Iterate(uint32_t run) {
  if (run != run_) return;
  // Returning here schedules nothing more, which is how a run ends; an empty mark list ends it at
  // once.
  if (current < 0 || size_t(current) >= marks.size()) return;
  ProcessNextMark();
  Ref<RocketsSpawner> self = this;
  EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, Random::Range(minTime, maxTime), nullptr,
                                       [self, run](TemporaryEvent&) {
                                         if (RocketsSpawner* s = self.Get()) s->Iterate(run);
                                       });
}

void RocketsSpawner::ProcessNextMark() {
  const size_t index = size_t(current);
  current += 1;
  // The list of marks may have changed size since creation, and the index below must fit.
  markUse_.resize(marks.size(), 0);
  // Counted before the new event is added, so an earlier lighting of this mark no longer matches
  // its captured number.
  const uint32_t use = ++markUse_[index];
  Sprite* mark = marks[index].Get();
  if (!mark) return;
  mark->color = kMarkClear;
  const float u = Random::Range(0.0f, 1.0f);
  // Centred on the spawner: with a range of 4, u = 0.75 puts the mark 1 unit to the right.
  mark->transform().SetPosition(transform().position() + Vec3{1, 0, 0} * ((u - 0.5f) * range));
  mark->gameObject().SetShown(true);
  const float drift = Random::Range(0.0f, 1.0f) - 0.5f >= 0 ? 1.0f : -1.0f;

  Ref<RocketsSpawner> self = this;
  Ref<Sprite> markRef = mark;
  // Still the live lighting of this mark: a later run that took the mark ends this one.
  auto live = [self, index, use] {
    const RocketsSpawner* s = self.Get();
    return s && index < s->markUse_.size() && s->markUse_[index] == use;
  };
  EventManager::GetInstance().AddEvent(
      mark, UpdateMethod::Update, rocketDuration,
      [markRef, live, drift](TemporaryEvent& e) {
        Sprite* m = markRef.Get();
        if (!m || !live()) return;
        m->color = Color::Lerp(kMarkClear, kMarkLit, Clamp01(e.Timer() / e.timeToFinish));
        Transform& t = m->transform();
        t.SetPosition(t.position() + Vec3{drift, 0, 0} * e.DeltaTime());
      },
      [self, markRef, live](TemporaryEvent&) {
        Sprite* m = markRef.Get();
        RocketsSpawner* s = self.Get();
        if (!m || !s || !live()) return;
        // The salvo leaves from where the mark has drifted to, not from where it appeared.
        s->shootOptions.Init(m->transform().position().xy(), Quat::FromZ(180), false, true);
        m->gameObject().SetShown(false);
      });
}

void RocketsSpawner::Die() {
  for (const Ref<Sprite>& m : marks)
    if (Sprite* r = m.Get()) r->gameObject().SetShown(false);
  gameObject().SetShown(false);
}

} // namespace tf
