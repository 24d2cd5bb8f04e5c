#pragma once
// `TwinBoss`: one body of a boss made of several bodies under one parent object. Each body fights
// like a boss, shows its beam (`lesser`) exactly while its burst is on, bobs up and down at 2
// units/s (turning every second) once it has come down to `stopPos`, and every `swapTime` seconds
// turns the shared parent half a turn in 1 s, so that the bodies change places while each keeps
// its own orientation. The castle is armed when the last body is gone.
//
// The count of living bodies belongs to one run (a new level run starts it at 0), so a second twin
// stage in one program run can be won; a body struck by the player's laser counts as gone too.
// Bodies hidden by a loss or by the end of the scene are not counted down: a repair brings them
// back still counted.
#include "bosses/boss.h"
#include "runtime/math/quat.h"

namespace tf {

class TwinBoss : public Boss {
  TF_COMPONENT(TwinBoss)
public:
  template <class F> static void Fields(F& f) {
    Boss::Fields(f);
    f.Field("lesser", &TwinBoss::lesser);
    f.Field("swapTime", &TwinBoss::swapTime).Range(0.1, 3600);
  }

  Ref<GameObject> lesser;  // the body's beam: shown exactly while its burst is on
  float swapTime = 10;     // seconds between two swaps
  float swapTimer = 0;     // seconds since the last swap started
  float movementTimer = 0; // phase of the bobbing, seconds
  Quat defaultRot;         // the body's world rotation on its first frame
  bool reachTarget = false;  // set once the body has come down to stopPos

  static constexpr float kSwapSeconds = 1;
  static constexpr float kBobSpeed = 2;  // units/s

  bool Swaping() const { return swaping_; }
  /// Bodies of the current run that have started and are not yet gone.
  static int32_t Count();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;

private:
  void StartSwap();
  static int32_t& RunCount();
  bool swaping_ = false;
};

} // namespace tf
