#pragma once
// `BombAttack`: launches a bomb (a template with a `Bomb`) ahead of the tank; the bomb climbs and
// destroys what it touches by its own rules.
#include <memory>

#include "player/attack_record.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/math/vec.h"

namespace tf {

class BombAttack final : public SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    SpecialAttack::Fields(f);
    f.Field("bombTemplate", &BombAttack::bombTemplate);
    f.Field("instantiateOffset", &BombAttack::instantiateOffset);
    f.Field("clip", &BombAttack::clip);
  }

  Ref<GameObject> bombTemplate;
  Vec3 instantiateOffset{0, 1.5f, 0};      // where the bomb appears relative to the tank
  std::shared_ptr<const AudioClip> clip;   // launch sound; may be absent

  bool DoAttack(Player& player) override;
};

} // namespace tf
