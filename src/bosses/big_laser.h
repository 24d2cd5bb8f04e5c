#pragma once
// `BigLaser`: a timed laser of the bosses. `Init()` fires one shot of `duration` seconds in three
// phases: the beam widens from a tenth of its width over `delay` seconds (the warning), a bright
// "train" runs down it from `upPoint` to `downPoint`, and a short closing flash widens it once
// more before it goes out. The beam's object carries the trigger that hurts the tank (tagged
// "BossLesser"). The phases are on the run's timeline, so they pause with the run.
//
// A laser that is hidden (its boss gone) or told to `Die()` stops its running phase and hides the
// beam and the train: a phase of a laser that is gone never shows its train again.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "timeline/temporary_event.h"
#include "player/i_poolable.h"

namespace tf {

class Sprite;

class BigLaser : public Component, public IPoolable {
  TF_COMPONENT(BigLaser)
public:
  template <class F> static void Fields(F& f) {
    f.Field("duration", &BigLaser::duration).Range(0, 3600);
    f.Field("delay", &BigLaser::delay).Range(0, 3600);
    f.Field("mainPiece", &BigLaser::mainPiece);
    f.Field("train", &BigLaser::train);
    f.Field("upPoint", &BigLaser::upPoint);
    f.Field("downPoint", &BigLaser::downPoint);
    f.Method("Init", &BigLaser::InitOperation);
    f.Method("Die", &BigLaser::DieOperation);
  }

  float duration = 3;               // seconds of one shot
  float delay = 1;                  // seconds of the widening
  Ref<Sprite> mainPiece;    // the beam; its x scale is its width
  Ref<GameObject> train;            // the bright piece that runs down the beam
  Ref<Transform> upPoint, downPoint;  // where the train starts and ends

  static constexpr float kClosingSeconds = 0.5f;

  /// Fires one shot (a running one starts over).
  void Init() override;
  /// Hides the beam and the train and stops the running phase.
  void Die() override;
  /// True from Init until the shot's end (or Die).
  bool Firing() const { return phase_ != nullptr; }

  void OnDisable() override;

private:
  void InitOperation() { Init(); }
  void DieOperation() { Die(); }
  void Widen();
  void Run();
  void Close();
  /// Starts `e` as the running phase (on the run's timeline), ending the previous one.
  void Track(EventPtr e);
  void EndPhase();
  void SetWidth(float x) const;
  void ShowBeam(bool shown) const;

  EventPtr phase_;
};

} // namespace tf
