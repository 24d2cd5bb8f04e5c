#pragma once
// The review prompt on screen: the game's question (StandInContent), five star buttons ("Star 1" … "Star 5")
// and "Not Now". It answers once, with the stars chosen (0 for not now or the back key).
#include <functional>
#include <string>

#include "runtime/core/component.h"
#include "runtime/ui/back_key_overlay.h"

namespace tf {

class ReviewCard final : public Component, public BackKeyOverlay {
  TF_COMPONENT(ReviewCard)
public:
  template <class F> static void Fields(F& f) {
    f.Method("Rate", &ReviewCard::Rate);
    f.Method("Dismiss", &ReviewCard::Dismiss);
  }

  /// `question` heads the card.
  static ReviewCard* Open(const std::string& question, std::function<void(int stars)> answered);
  void Rate(int stars);
  void Dismiss() { Rate(0); }
  void Update() override;

private:
  std::function<void(int)> answered_;
  bool done_ = false;
};

} // namespace tf
