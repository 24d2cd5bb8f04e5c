#pragma once
// A firing pattern: how many bullets one salvo has, fanned out over which angle and width, how
// fast and how much they spin. A plain record copied by value, held by the tank, enemies and
// spawners and set in the data files.
//
//   for (Bullet* b : pattern.Init(muzzle, rotation, false, false)) b->damage = 10;
#include <cstdint>
#include <vector>

#include "runtime/core/game_object.h"
#include "runtime/core/field_check.h"
#include "runtime/core/ref.h"
#include "runtime/math/quat.h"
#include "runtime/math/vec.h"

namespace tf {

class Bullet;

struct BulletLevel {
  /// Template object carrying a Bullet; cloned once per bullet.
  Ref<GameObject> bulletTemplate;
  /// Bullets per salvo.
  int32_t amount = 1;
  /// More bullets per salvo than any pattern needs would stall the frame that fires them.
  static constexpr int32_t kMaxAmount = 100;
  /// Forward speed in units/s, before the global speed factor.
  float speed = 10;
  /// Spin range in degrees/s: bullet k spins between -angle (first) and +angle (last).
  float angle = 0;
  /// Fan range in degrees: bullet k is turned between +angleOffset (first) and -angleOffset (last).
  float angleOffset = 0;
  /// Width range in units: bullet k is shifted sideways between -positionOffset and +positionOffset.
  float positionOffset = 0;
  /// Spread the bullets at random instead of evenly.
  bool randomize = false;

  template <class F> static void Fields(F& f) {
    f.Field("bulletTemplate", &BulletLevel::bulletTemplate);
    f.Field("amount", &BulletLevel::amount).Range(0, kMaxAmount);
    f.Field("speed", &BulletLevel::speed).Range(-1000, 1000);
    f.Field("angle", &BulletLevel::angle);
    f.Field("angleOffset", &BulletLevel::angleOffset).Range(-360, 360);
    f.Field("positionOffset", &BulletLevel::positionOffset);
    f.Field("randomize", &BulletLevel::randomize);
  }

  /// Clones one salvo at `position` (world, z = 0) turned by `rotation`, and returns its bullets
  /// in pattern order. The pointers are valid for the current frame; keep Ref<Bullet> beyond it.
  /// `enableHealth` gives every bullet hit points, `playerOnly` restricts them to the tank.
  /// A missing template, or one without a Bullet, is logged and gives no bullets.
  std::vector<Bullet*> Init(Vec2 position, Quat rotation, bool enableHealth, bool playerOnly) const;

  /// Where bullet k of this pattern sits between the first (0) and the last (1).
  float Spread(int32_t k) const;
};

} // namespace tf
