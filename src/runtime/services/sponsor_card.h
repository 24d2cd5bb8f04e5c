#pragma once
// The rewarded-ad stand-in's picture: a sponsor card over the game, with the game's headline and
// pitch (StandInContent). The game's picture rolls along the card's road, a bar fills and a countdown runs on unscaled time (the game may be halted under it).
// The reward is earned `rewardSeconds` after it opened; from then on its close button ("Close Ad")
// may end it, and at `showSeconds` it closes by itself. It blocks the pointer for everything below.
// The reward is reported with the close, so a game halted under the card resumes only once the
// card is gone.
#include <functional>

#include "runtime/core/component.h"
#include "runtime/ui/back_key_overlay.h"
#include "runtime/core/ref.h"
#include "runtime/services/stand_in_content.h"

namespace tf {

class Button;
class UiRect;
class Text;

class SponsorCard final : public Component, public BackKeyOverlay {
  TF_COMPONENT(SponsorCard)
public:
  template <class F> static void Fields(F& f) {
    f.Field("showSeconds", &SponsorCard::showSeconds).Range(0, 3600);
    f.Field("rewardSeconds", &SponsorCard::rewardSeconds).Range(0, 3600);
    f.Method("Close", &SponsorCard::Close);
  }

  float showSeconds = 6;    // unscaled seconds until it closes by itself
  float rewardSeconds = 4;  // unscaled seconds until the reward is earned and it may be closed

  /// Builds the card on a new persistent canvas (it outlives a scene switch under it).
  /// `content` gives its words and picture. `onClose(rewarded)` runs once, on the main thread, when
  /// it closes.
  static SponsorCard* Open(float showSeconds, float rewardSeconds, const StandInContent& content,
                           std::function<void(bool rewarded)> onClose);

  /// Closes now when the reward time has passed (the close button); earlier it does nothing.
  void Close();
  float elapsed() const { return elapsed_; }
  bool rewarded() const { return rewarded_; }

  void Update() override;
  void OnDestroy() override;

private:
  void Finish();

  std::function<void(bool)> onClose_;
  Ref<Text> countdown_;
  Ref<Button> closeButton_;
  Ref<UiRect> bar_, picture_, banner_;
  float elapsed_ = 0;
  bool rewarded_ = false;
  bool closed_ = false;
};

} // namespace tf
