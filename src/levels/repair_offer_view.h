#pragma once
// The repair panel's moving parts: the seconds left of the repair offer (a label and a bar), the
// price on the repair button, and that button enabled only while the coins cover a repair.
#include "runtime/core/component.h"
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
  }

  Ref<Text> secondsText;    // whole seconds left, rounded up ("5" ... "1")
  Ref<Slider> secondsBar;   // fraction of the offer left (1 ... 0)
  Ref<Text> priceText;      // "1000"
  Ref<Button> repairButton; // interactable only while the coins cover the price

  void OnEnable() override;
  void Update() override;
};

} // namespace tf
