/*
 * Shows a timed card and reports once whether its reward was earned. Open builds the UI, keeps
 * pointers to the parts that change and runs a first Update. Each Update advances elapsed_, grants
 * the reward when due, refreshes the bar, picture, banner and countdown, and ends the card when
 * its time is up. Close and the timeout go through Finish, while OnDestroy covers destruction from
 * outside; closed_ keeps these paths from reporting twice.
 */
#include "runtime/services/sponsor_card.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/ui/ui.h"

namespace tf {

TF_REGISTER_COMPONENT(SponsorCard)

namespace {

constexpr int kCardSortingOrder = 1000;  // above every game canvas
const Color kBackdrop(0.02f, 0.03f, 0.02f, 0.82f);
const Color kCard(0.93f, 0.86f, 0.62f, 1);
const Color kInk(0.16f, 0.14f, 0.08f, 1);
const Color kOlive(0.33f, 0.42f, 0.20f, 1);
const Color kOliveDark(0.21f, 0.27f, 0.12f, 1);

/// Whole seconds left, for the countdown: held to 0 … 1e6 before it becomes an int (a time that
/// is no number or beyond int's range would make that conversion undefined).
int WholeSecondsLeft(float seconds) {
  // Written as a negation so that nan lands here too. Below, rounding up makes 3.2 read 4, so 0
  // appears only when no time is left.
  if (!(seconds > 0)) return 0;
  return int(std::ceil(std::min(seconds, 1e6f)));
}

} // namespace

SponsorCard* SponsorCard::Open(float showSeconds, float rewardSeconds, const StandInContent& content,
                               std::function<void(bool rewarded)> onClose) {
  GameObject* canvas = CreateUiCanvas("Sponsor Card", kCardSortingOrder);
  MarkPersistent(*canvas);
  auto* card = canvas->AddComponent<SponsorCard>();
  card->showSeconds = showSeconds;
  // The reward may not come later than the end: with 3 seconds shown and 4 asked for, it is earned
  // at 3, and Update grants it before it reaches Finish.
  card->rewardSeconds = std::min(rewardSeconds, showSeconds);
  card->onClose_ = std::move(onClose);

  Transform& root = canvas->transform();
  CreateUiImage("Backdrop", root, kBackdrop, UiPlacement::Fill());
  UiImage* box = CreateUiImage("Card", root, kCard, UiPlacement::At({0.5f, 0.5f}, {0, 0}, {900, 1240}));
  Transform& b = box->transform();
  CreateUiText("Sponsored", b, "SPONSORED", 44, UiPlacement::At({0.5f, 1}, {0, -70}, {800, 70}))->color = kOliveDark;
  UiImage* banner = CreateUiImage("Banner", b, kOlive, UiPlacement::At({0.5f, 1}, {0, -200}, {900, 150}));
  CreateUiText("Headline", banner->transform(), content.sponsorHeadline, 58, UiPlacement::Fill())->color = Color::White();
  card->banner_ = banner->gameObject().GetComponent<UiRect>();
  CreateUiText("Pitch", b, content.sponsorPitch, 50,
               UiPlacement::At({0.5f, 1}, {0, -380}, {820, 140}))->color = kInk;

  UiImage* road = CreateUiImage("Road", b, Color(0.55f, 0.50f, 0.38f, 1), UiPlacement::At({0.5f, 0.5f}, {0, -40}, {900, 300}));
  for (int i = 0; i < 6; ++i)
    CreateUiImage("Lane Mark", road->transform(), Color(0.78f, 0.72f, 0.52f, 1),
                  UiPlacement::At({0.5f, 0.5f}, {-375.0f + i * 150.0f, 0}, {80, 14}));
  if (content.sponsorPicture) card->picture_ = content.sponsorPicture(road->transform());

  UiImage* track = CreateUiImage("Progress", b, Color(0.75f, 0.68f, 0.46f, 1),
                                 UiPlacement::At({0.5f, 0}, {0, 330}, {760, 36}));
  UiImage* fill = CreateUiImage("Fill", track->transform(), kOlive, UiPlacement{{0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}});
  card->bar_ = fill->gameObject().GetComponent<UiRect>();
  Text* countdown = CreateUiText("Countdown", b, "", 50, UiPlacement::At({0.5f, 0}, {0, 250}, {820, 70}));
  countdown->color = kInk;
  card->countdown_ = countdown;

  Button* close = CreateUiButton("Close Ad", b, "CLOSE", UiPlacement::At({0.5f, 0}, {0, 120}, {420, 130}));
  close->onClick = ComponentCall{card, "Close", std::nullopt};
  close->interactable = false;
  card->closeButton_ = close;
  // Fills in the countdown and the bar at once. onClose_ must be set by now: with showSeconds 0
  // this call already finishes the card, so the callback runs before Open returns.
  card->Update();
  return card;
}

void SponsorCard::Update() {
  if (closed_) return;
  elapsed_ += Time::unscaledDeltaTime();
  if (!rewarded_ && elapsed_ >= rewardSeconds) {
    rewarded_ = true;
    if (closeButton_) closeButton_->interactable = true;
  }
  // Share of the time gone: 3 of 6 seconds gives 0.5, which puts the bar's right anchor at the
  // middle of the track. A showSeconds of 0 skips the division and counts as full.
  float p = showSeconds > 0 ? std::clamp(elapsed_ / showSeconds, 0.0f, 1.0f) : 1.0f;
  if (bar_) bar_->anchorMax = {p, 1};
  if (picture_) {
    // The picture rolls along the road and comes round again, with a little bounce.
    float x = std::fmod(elapsed_ * 260.0f, 590.0f) - 335.0f;  // a 210-wide picture stays on the road (900 wide)
    // x runs from -335 up to 255 and then wraps, one pass taking about 2.3 seconds.
    picture_->offset = {x, 8 * std::sin(elapsed_ * 14.0f)};
  }
  if (banner_) {
    float s = 1 + 0.04f * std::sin(elapsed_ * 6.0f);
    banner_->transform().SetLocalScale({s, s, 1});
  }
  if (countdown_) {
    if (!rewarded_) countdown_->text = fmt::format("Reward in {}", WholeSecondsLeft(rewardSeconds - elapsed_));
    else countdown_->text = fmt::format("Reward earned. Closing in {}", WholeSecondsLeft(showSeconds - elapsed_));
  }
  if (elapsed_ >= showSeconds) Finish();
}

void SponsorCard::Close() {
  // A call before the reward does nothing, even if it does not come from the disabled button.
  if (rewarded_) Finish();
}

void SponsorCard::Finish() {
  if (closed_) return;
  // Set before the callback and Destroy, so that neither a nested call nor the OnDestroy that
  // follows reports again.
  closed_ = true;
  if (onClose_) onClose_(rewarded_);
  Destroy(&gameObject());
}

// A card destroyed from outside (the engine shutting down) still reports its close, so its ad
// does not stay "showing" for good.
void SponsorCard::OnDestroy() {
  if (closed_) return;
  closed_ = true;
  if (onClose_) onClose_(rewarded_);
}

} // namespace tf
