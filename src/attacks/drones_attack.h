#pragma once
// `DronesAttack`: drones fly horizontally across the field, a few at random heights and one aimed
// at every enemy so that it meets the enemy where the enemy will be; a drone that comes within
// `droneRange` of an enemy rams it (a boss loses a fifth of its maximum health, any other enemy
// dies) and explodes. Drone flights pause with the run.
#include "player/attack_record.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/math/vec.h"

namespace tf {

class DronesAttack final : public SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    SpecialAttack::Fields(f);
    f.Field("droneTemplate", &DronesAttack::droneTemplate);
    f.Field("explosionTemplate", &DronesAttack::explosionTemplate);
    f.Field("xDistance", &DronesAttack::xDistance).Range(0, 1000);
    f.Field("verticalRange", &DronesAttack::verticalRange).Range(0, 1000);
    f.Field("droneRange", &DronesAttack::droneRange).Range(0, 1000);
    f.Field("minSpeed", &DronesAttack::minSpeed).Range(0, 100);
    f.Field("maxSpeed", &DronesAttack::maxSpeed).Range(0, 100);
    f.Field("randomCount", &DronesAttack::randomCount).Range(0, 100);
  }

  Ref<GameObject> droneTemplate;      // tagged "Drone": bullets and mines ignore it
  Ref<GameObject> explosionTemplate;  // effect where a drone ends; may be absent
  float xDistance = 10;               // half-width of the sweep, units
  float verticalRange = 10;           // height band of the random drones, units
  float droneRange = 1;               // ramming distance, units
  float minSpeed = 4, maxSpeed = 10;  // units/s
  int32_t randomCount = 5;

  bool DoAttack(Player& player) override;

  /// Where an aimed drone starts for an enemy at `enemy` falling at `enemySpeed` units/s, flying
  /// at `droneSpeed`: on the side nearer to the enemy, lowered by how far the enemy falls while
  /// the drone flies to it.
  static Vec2 AimedStart(Vec2 enemy, float enemySpeed, float droneSpeed, float xDistance);
  /// Seconds of a drone's flight across the field (0 for a speed of 0 or less).
  static float FlightSeconds(float xDistance, float droneSpeed);
};

} // namespace tf
