#pragma once
// The repair panel's moving parts: the seconds left of the repair offer (a label and a bar), the
// price on the repair button, and the button's unaffordable look (dimmed, the price in red) while
// the coins do not cover a repair. The button stays pressable: a press then answers "Not enough
// coins!" (GameManagement::Repair).
#include <optional>

#include "runtime/core/component.h"
#include "runtime/math/color.h"
#include "runtime/core/ref.h"

namespace tf {

class Button;
class Slider;
class Text;

class RepairOfferView final : public Component {
  TF_COMPONENT(RepairOfferView)
public:
  template <class F> static void Fields(F& f) {
    f.Field("secondsText", &RepairOfferView::secondsText);
    f.Field("secondsBar", &RepairOfferView::secondsBar);
    f.Field("priceText", &RepairOfferView::priceText);
    f.Field("repairButton", &RepairOfferView::repairButton);
    f.Field("unaffordablePriceColor", &RepairOfferView::unaffordablePriceColor);
  }

  Ref<Text> secondsText;    // whole seconds left, rounded up ("5" ... "1")
  Ref<Slider> secondsBar;   // fraction of the offer left (1 ... 0)
  Ref<Text> priceText;      // "1000"
  Ref<Button> repairButton; // dimmed while the coins do not cover the price
  /// The price's colour while the coins do not cover it.
  Color unaffordablePriceColor{1.0f, 0.42f, 0.36f, 1.0f};

  void OnEnable() override;
  void Update() override;

  /// True while the coins do not cover a repair (the button shows it).
  bool unaffordable() const { return unaffordable_; }

private:
  bool unaffordable_ = false;
  std::optional<Color> restPriceColor_, restButtonColor_;  // the looks the scene gave them
};

} // namespace tf
