/*
 * Builds a star-rating card in code and reports one answer through a callback. Open lays out the
 * canvas and binds its buttons to methods by name; star taps, NOT NOW and the back key all end in
 * Rate, which calls the callback and then destroys the card's object.
 */
#include "runtime/services/review_card.h"

#include <algorithm>

#include <fmt/format.h>

#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/ui/ui.h"

namespace tf {

TF_REGISTER_COMPONENT(ReviewCard)

ReviewCard* ReviewCard::Open(const std::string& question, std::function<void(int stars)> answered) {
  GameObject* canvas = CreateUiCanvas("Review Card", 950);
  MarkPersistent(*canvas);
  auto* card = canvas->AddComponent<ReviewCard>();
  card->answered_ = std::move(answered);
  Transform& root = canvas->transform();
  // Dark enough that the panel below (a win's NEXT LEVEL and MENU) does not read as part of the card.
  CreateUiImage("Backdrop", root, Color(0, 0, 0, 0.93f), UiPlacement::Fill());
  UiImage* box = CreateUiImage("Card", root, Color(0.96f, 0.95f, 0.91f, 1), UiPlacement::At({0.5f, 0.5f}, {0, 0}, {900, 760}));
  Transform& b = box->transform();
  CreateUiText("Question", b, question, 66, UiPlacement::At({0.5f, 1}, {0, -100}, {840, 100}))->color =
      Color(0.12f, 0.13f, 0.10f, 1);
  CreateUiText("Ask", b, "Tap a star to rate it in the store.", 40, UiPlacement::At({0.5f, 1}, {0, -190}, {840, 70}))->color =
      Color(0.32f, 0.33f, 0.29f, 1);
  // Centres lie 160 apart around the third star: i = 1 gives -320 and i = 5 gives 320, so the
  // 140-wide buttons reach 390, inside the card's half width of 450.
  for (int i = 1; i <= 5; ++i) {
    // A star to tap (U+2605): the rating reads as stars, not as numbered squares.
    Button* star = CreateUiButton(fmt::format("Star {}", i), b, "\u2605",
                                  UiPlacement::At({0.5f, 0.5f}, {(i - 3) * 160.0f, 0}, {140, 140}), Color(0.88f, 0.86f, 0.80f, 1));
    if (Text* glyph = star->gameObject().FindInTree<Text>()) {
      glyph->fontSize = 110;
      glyph->color = Color(0.93f, 0.68f, 0.12f, 1);
    }
    // The name must match the one registered in Fields; i arrives as Rate's argument.
    star->onClick = ComponentCall{card, "Rate", i};
  }
  Button* later = CreateUiButton("Not Now", b, "NOT NOW", UiPlacement::At({0.5f, 0}, {0, 110}, {420, 120}),
                                 Color(0.55f, 0.55f, 0.52f, 1));
  later->onClick = ComponentCall{card, "Dismiss", std::nullopt};
  return card;
}

void ReviewCard::Update() {
  if (Input::GetBackKeyDown()) Dismiss();
}

void ReviewCard::Rate(int stars) {
  if (done_) return;
  // Set before the callback runs, so a second tap or a back key cannot answer again.
  done_ = true;
  if (answered_) answered_(std::clamp(stars, 0, 5));
  Destroy(&gameObject());
}

} // namespace tf
