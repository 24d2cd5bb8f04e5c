/*
 * Copies the repair offer's state from GameManagement into the panel's controls on enabling and on
 * each update, so the panel holds no timer or price of its own.
 */
#include "levels/repair_offer_view.h"

#include <cmath>

#include <fmt/format.h>

#include "levelrun/game_management.h"
#include "runtime/ui/button.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"

namespace tf {

TF_REGISTER_COMPONENT(RepairOfferView)

void RepairOfferView::OnEnable() { Update(); }

void RepairOfferView::Update() {
  GameManagement* gm = GameManagement::Instance();
  if (!gm) return;
  float total = gm->repairOfferSeconds;
  float left = total;
  // Without a running event (none, or a negative id) the full offer time shows. With 5 seconds in
  // all and the timer at 3.2, 1.8 are left: label "2", bar 0.36.
  if (gm->repairEvent && gm->repairEvent->id >= 0) left = std::max(0.0f, gm->repairEvent->timeToFinish - gm->repairEvent->timer);
  if (secondsText) secondsText->text = fmt::format("{}", int(std::ceil(left)));
  if (secondsBar) secondsBar->SetValueWithoutNotify(total > 0 ? left / total : 0);
  if (priceText) priceText->text = fmt::format("{}", gm->repairPrice);
  unaffordable_ = gm->coins.Value() < gm->repairPrice;
  if (priceText) {
    // Taken before the first overwrite, since afterwards the label may already hold the
    // unaffordable colour.
    if (!restPriceColor_) restPriceColor_ = priceText->color;
    priceText->color = unaffordable_ ? unaffordablePriceColor : *restPriceColor_;
  }
  if (repairButton) {
    if (!restButtonColor_) restButtonColor_ = repairButton->normalColor;
    repairButton->interactable = true;
    repairButton->normalColor = unaffordable_ ? repairButton->disabledColor : *restButtonColor_;
  }
}

} // namespace tf
