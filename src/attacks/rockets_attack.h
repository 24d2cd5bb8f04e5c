#pragma once
// `RocketsAttack`: a row of indestructible rockets rises from below the screen, evenly spread from
// -W/4 to +W/4 of the field's width W, hurting what takes bullet damage from them.
#include <memory>

#include "player/attack_record.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"

namespace tf {

class RocketsAttack final : public SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    SpecialAttack::Fields(f);
    f.Field("rocketTemplate", &RocketsAttack::rocketTemplate);
    f.Field("rocketSpeed", &RocketsAttack::rocketSpeed).Range(0, 100);
    f.Field("rocketLifeTime", &RocketsAttack::rocketLifeTime).Range(0, 3600);
    f.Field("rocketsCount", &RocketsAttack::rocketsCount).Range(0, 100);
    f.Field("firstClip", &RocketsAttack::firstClip);
    f.Field("lastClip", &RocketsAttack::lastClip);
  }

  Ref<GameObject> rocketTemplate;  // carries a Bullet, points up
  float rocketSpeed = 10;          // units/s (not scaled by the global factor)
  float rocketLifeTime = 5;        // seconds
  int32_t rocketsCount = 7;
  std::shared_ptr<const AudioClip> firstClip, lastClip;  // launch; played when the launch ends

  bool DoAttack(Player& player) override;

  /// The rockets' x positions on a field `width` wide.
  static std::vector<float> RocketXs(int32_t count, float width);
};

} // namespace tf
