/*
 * Runs a laser shot as a chain of timed events, where the end callback of one phase starts the
 * next: Widen, Run, Close. `phase_` holds the current event and doubles as the firing flag, so it
 * is set by Track and cleared when the shot ends or is cut short. Callbacks reach the laser
 * through a Ref and test it before use.
 */
#include "bosses/big_laser.h"

#include <algorithm>

#include "run/level_run_link.h"
#include "runtime/core/game_object.h"
#include "runtime/render/sprite.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(BigLaser)

namespace {
void Show(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetShown(shown);
}
} // namespace

// Sets the whole scale, so the beam's y and z scale become 1 as well.
void BigLaser::SetWidth(float x) const {
  if (Sprite* beam = mainPiece.Get()) beam->transform().SetLocalScale({x, 1, 1});
}

void BigLaser::ShowBeam(bool shown) const {
  if (Sprite* beam = mainPiece.Get()) beam->gameObject().SetShown(shown);
}

// `phase_` is emptied before the event is stopped, so Firing() is already false during Stop; the
// local pointer keeps the event alive until then.
void BigLaser::EndPhase() {
  if (!phase_) return;
  EventPtr e = std::move(phase_);
  phase_.reset();
  if (LevelRunLink* run = LevelRunLink::Current()) run->RemoveFromTimeline(*e);
  e->Stop(false);
}

// Takes the previous phase off the timeline but does not stop it. Callers therefore come here
// after EndPhase or from the end callback of the previous phase.
void BigLaser::Track(EventPtr e) {
  if (phase_) {
    if (LevelRunLink* run = LevelRunLink::Current()) run->RemoveFromTimeline(*phase_);
  }
  phase_ = std::move(e);
  if (LevelRunLink* run = LevelRunLink::Current()) run->AddToTimeline(phase_);
}

void BigLaser::Init() {
  EndPhase();
  SetWidth(0.1f);
  ShowBeam(true);
  Show(train, false);
  Widen();
}

void BigLaser::Widen() {
  Ref<BigLaser> self(this);
  Track(EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, delay,
      [self](TemporaryEvent& e) {
        if (self) self->SetWidth(Lerp(0.1f, 1, e.Progress()));
      },
      [self](TemporaryEvent&) {
        BigLaser* l = self.Get();
        if (!l) return;
        l->SetWidth(1);
        // The train is moved to its start before it is shown, so it does not appear where the last
        // shot left it.
        if (GameObject* t = l->train.Get()) {
          if (l->upPoint) t->transform().SetPosition(l->upPoint->position());
          t->SetShown(true);
        }
        l->Run();
      }));
}

void BigLaser::Run() {
  Ref<BigLaser> self(this);
  // The run gets what the other phases leave: 3 - 1 - 0.5 = 1.5 seconds by default. If `delay`
  // plus the closing time exceeds `duration`, it gets zero and the shot outlasts `duration`.
  Track(EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, std::max(0.0f, duration - delay - kClosingSeconds),
      [self](TemporaryEvent& e) {
        BigLaser* l = self.Get();
        if (!l || !l->train || !l->upPoint || !l->downPoint) return;
        l->train->transform().SetPosition(Vec3::Lerp(l->upPoint->position(), l->downPoint->position(), e.Progress()));
      },
      [self](TemporaryEvent&) {
        BigLaser* l = self.Get();
        if (!l) return;
        Show(l->train, false);
        l->Close();
      }));
}

void BigLaser::Close() {
  Ref<BigLaser> self(this);
  Track(EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, kClosingSeconds,
      [self](TemporaryEvent& e) {
        if (self) self->SetWidth(Lerp(0.1f, 1, e.Progress()));
      },
      [self](TemporaryEvent&) {
        BigLaser* l = self.Get();
        if (!l) return;
        l->ShowBeam(false);
        // No phase follows, so the finished event is dropped here, which turns Firing() false.
        if (l->phase_) {
          if (LevelRunLink* run = LevelRunLink::Current()) run->RemoveFromTimeline(*l->phase_);
          l->phase_.reset();
        }
      }));
}

void BigLaser::Die() {
  EndPhase();
  ShowBeam(false);
  Show(train, false);
}

void BigLaser::OnDisable() {
  // Its boss is gone (or the scene ends): the shot ends with it, and a boss brought back by a
  // repair does not show a beam left standing.
  EndPhase();
  // The phase is ended in either case, but during destruction the beam and train are left
  // untouched.
  if (gameObject().IsBeingDestroyed()) return;
  ShowBeam(false);
  Show(train, false);
}

} // namespace tf
