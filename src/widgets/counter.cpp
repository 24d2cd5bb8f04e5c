/*
 * Keeps an integer at or above its lower bound and pushes it to labels and subscribers. Add goes
 * through SetValue, which stores the number last, so the animation test and the callbacks still
 * see the old one.
 */
#include "widgets/counter.h"

#include "runtime/core/game_object.h"
#include "runtime/math/saturating.h"
#include "runtime/ui/text.h"
#include "widgets/counter_ui.h"

namespace tf {

std::string Counter::BigNumberToString(int32_t num) {
  if (num <= 1000) return std::to_string(num);
  // 45678 gives 45 and 456 % 10 = 6, so "45.6K"; 1001 gives "1.0K". Negative numbers never get
  // here.
  return std::to_string(num / 1000) + "." + std::to_string((num / 100) % 10) + "K";
}

std::string Counter::ExactNumberToString(int32_t num) {
  // Widened before negating, because the lowest int32 has no positive counterpart in 32 bits.
  const std::string digits = std::to_string(num < 0 ? -int64_t(num) : int64_t(num));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: in "45900" that is at i =
    // 2, giving "45,900".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return num < 0 ? "-" + out : out;
}

bool Counter::CanAnimate(int32_t newValue) const {
  switch (eventToAnimate) {
    // Strict comparison: setting the same value again pops nothing here or under decreaseOnly.
    case AnimateEvent::increaseOnly: return currentValue < newValue;
    case AnimateEvent::decreaseOnly: return newValue < currentValue;
    case AnimateEvent::always: return true;
  }
  return false;
}

void Counter::Add(int64_t delta) { SetValue(SaturatingAdd(currentValue, delta)); }

void Counter::SetValue(int32_t v) {
  int32_t n = v < minValue ? minValue : v;
  for (const Ref<Text>& label : textes) {
    Text* text = label.Get();
    if (!text) continue;
    text->text = dealWithBigNumbers ? BigNumberToString(n) : std::to_string(n);
    if (CounterUI* pop = text->gameObject().GetComponent<CounterUI>(); pop && CanAnimate(n)) pop->Animate();
  }
  // A copy: a subscriber may subscribe or unsubscribe while being told.
  std::vector<Subscriber> current = subscribers_;
  for (const Subscriber& s : current) s.callback(n);
  currentValue = n;
}

void Counter::Subscribe(const void* owner, OnValueChanged callback) {
  subscribers_.push_back({owner, std::move(callback)});
}

void Counter::Unsubscribe(const void* owner) {
  for (auto it = subscribers_.rbegin(); it != subscribers_.rend(); ++it)
    if (it->owner == owner) {
      // A reverse iterator's base() lies one past its element, so the step forward makes erase hit
      // the match itself.
      subscribers_.erase(std::next(it).base());
      return;
    }
}

void Counter::ClearLinksAndEvents() {
  subscribers_.clear();
  textes.clear();
}

} // namespace tf
