#pragma once
// `ShelterAttack`: raises the tank's shield for the attack's lifetime; firing again while a shield
// runs adds a fresh lifetime to what is left of it, without the shield dropping in between. The
// shield pauses with the run.
#include <memory>
#include <utility>
#include <vector>

#include "player/attack_record.h"
#include "timeline/temporary_event.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/ref.h"

namespace tf {

class ShelterAttack final : public SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    SpecialAttack::Fields(f);
    f.Field("shelterClip", &ShelterAttack::shelterClip);
  }

  std::shared_ptr<const AudioClip> shelterClip;  // sound when the shield rises; may be absent
  /// The running shield of each tank (at most one entry per tank; tanks that are gone drop out).
  std::vector<std::pair<Ref<Player>, EventPtr>> events;

  bool DoAttack(Player& player) override;
  /// The running shield event of `player`, or null.
  EventPtr EventOf(const Player& player) const;
};

} // namespace tf
