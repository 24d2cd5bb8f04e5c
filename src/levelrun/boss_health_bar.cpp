/*
 * Builds a row of health segments in code and refreshes it from the bosses on each update. Create
 * lays out one background and one fill per boss, then hands the boss references to the component.
 * Update turns each boss's health into a fraction, stretches the matching fill and hides the bar's
 * contents when all fractions are 0. The lists of bosses, fills and fractions share one index and
 * must keep equal lengths.
 */
#include "levelrun/boss_health_bar.h"

#include <algorithm>

#include "bosses/boss.h"
#include "player/health_handler.h"
#include "runtime/core/engine.h"
#include "runtime/ui/ui.h"

namespace tf {

TF_REGISTER_COMPONENT(BossHealthBar)

namespace {

// kInset is both the margin at the right end and the gap above and below a segment, which is
// therefore 48 - 16 = 32 high.
constexpr float kWidth = 960, kHeight = 48, kCaption = 130, kGap = 14, kInset = 8;
const Color kFrame(0.05f, 0.03f, 0.03f, 0.75f);
const Color kEmpty(0.25f, 0.06f, 0.05f, 1);
const Color kFull(0.93f, 0.25f, 0.15f, 1);

float HealthFraction(const Boss* boss) {
  // A boss that is destroyed or hidden counts as empty, whatever health it has left.
  if (!boss || !boss->gameObject().visibleInTree()) return 0;
  const HealthHandler* health = boss->gameObject().GetComponent<HealthHandler>();
  if (!health || health->maxHealth <= 0) return 0;
  // Both values are cast first so that whole numbers do not divide down to 0: 30 of 120 gives
  // 0.25.
  return std::clamp(float(health->CurrentHealth()) / float(health->maxHealth), 0.0f, 1.0f);
}

} // namespace

BossHealthBar* BossHealthBar::Create(Transform& hud, std::vector<Ref<Boss>> bosses) {
  // Below the score and the coins, above the field.
  UiImage* frame = CreateUiImage("Boss Bar", hud, kFrame, UiPlacement::At({0.5f, 1}, {0, -270}, {kWidth, kHeight}));
  frame->raycastTarget = false;
  auto* bar = frame->gameObject().AddComponent<BossHealthBar>();
  Text* caption = CreateUiText("Boss Caption", frame->transform(), "BOSS", 32,
                               UiPlacement::At({0, 0.5f}, {kCaption / 2, 0}, {kCaption - 10, kHeight}));
  caption->color = Color(1, 0.85f, 0.75f, 1);
  // At least 1, so that an empty list does not divide by zero below.
  const size_t n = std::max<size_t>(1, bosses.size());
  const float area = kWidth - kCaption - kInset;
  // Two bosses share 960 - 130 - 8 = 822 units: each segment is (822 - 14) / 2 = 404 wide, with
  // centres at x 332 and 750, and the second ends at 952, kInset short of the frame's edge.
  const float segment = (area - kGap * float(n - 1)) / float(n);
  for (size_t i = 0; i < bosses.size(); ++i) {
    const float x = kCaption + (segment + kGap) * float(i) + segment / 2;
    UiImage* back = CreateUiImage("Boss Segment " + std::to_string(i + 1), frame->transform(), kEmpty,
                                  UiPlacement::At({0, 0.5f}, {x, 0}, {segment, kHeight - 2 * kInset}));
    back->raycastTarget = false;
    UiImage* fill = CreateUiImage("Fill", back->transform(), kFull, UiPlacement::Fill());
    fill->raycastTarget = false;
    bar->fills_.push_back(Ref<UiRect>(fill->gameObject().GetComponent<UiRect>()));
  }
  bar->bosses_ = std::move(bosses);
  bar->fractions_.assign(bar->fills_.size(), 1.0f);
  // Replaces the provisional full fractions with the real ones before the bar is first returned.
  bar->Update();
  return bar;
}

void BossHealthBar::Update() {
  bool anyLeft = false;
  for (size_t i = 0; i < fills_.size(); ++i) {
    const float f = HealthFraction(bosses_[i].Get());
    fractions_[i] = f;
    anyLeft = anyLeft || f > 0;
    // The right anchor is a share of the background's width, so the fill shrinks towards the left.
    if (UiRect* fill = fills_[i].Get()) fill->anchorMax.x = f;
  }
  // Every body gone: the castle's phase has no boss to show. The bar's own object stays shown so
  // that it keeps looking (a repaired run brings a boss back).
  for (const auto& c : gameObject().transform().children()) c->gameObject().SetShown(anyLeft);
  if (UiImage* frame = gameObject().GetComponent<UiImage>()) frame->SetEnabled(anyLeft);
}

} // namespace tf
