#pragma once
// `Counter`: an integer the game counts and shows while a level runs (coins, score, attack stock):
// a lower bound, labels that always show the current value, and subscribers told of every change.
// A plain record held by value in components and configured in scene data.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/enum_names.h"
#include "runtime/core/ref.h"

namespace tf {

class Text;

/// Which changes make a label's CounterUI pop.
enum class AnimateEvent : int32_t { increaseOnly = 0, decreaseOnly = 1, always = 2 };
TF_ENUM_NAMES(AnimateEvent, increaseOnly, decreaseOnly, always)

class Counter {
public:
  template <class F> static void Fields(F& f) {
    f.Field("initialValue", &Counter::initialValue);
    f.Field("minValue", &Counter::minValue);
    f.Field("textes", &Counter::textes);
    f.Field("eventToAnimate", &Counter::eventToAnimate);
    f.Field("dealWithBigNumbers", &Counter::dealWithBigNumbers);
  }

  /// A subscriber: called with the new value (while `Value()` still returns the old one).
  using OnValueChanged = std::function<void(int32_t)>;

  int32_t initialValue = 0;
  int32_t minValue = 0;
  std::vector<Ref<Text>> textes;  // missing or destroyed entries are skipped
  AnimateEvent eventToAnimate = AnimateEvent::increaseOnly;
  bool dealWithBigNumbers = true;

  int32_t Value() const { return currentValue; }
  /// Raises `v` to minValue, updates every label (popping those whose CounterUI wants this
  /// direction), tells every subscriber, then stores the value. Runs in full also when unchanged.
  void SetValue(int32_t v);
  /// SetValue(Value() + delta), held to the int32 range (never wraps): how coins and scores grow.
  void Add(int64_t delta);
  operator int32_t() const { return currentValue; }

  /// Sets the value to initialValue.
  void Init() { SetValue(initialValue); }

  /// Subscribers are called in the order added; the same `owner` may subscribe several times.
  /// `owner` identifies the subscription for Unsubscribe (usually the subscribing component).
  void Subscribe(const void* owner, OnValueChanged callback);
  /// Removes the last subscription made with `owner`, if any.
  void Unsubscribe(const void* owner);
  /// Drops every subscriber and every label; the value stays.
  void ClearLinksAndEvents();
  size_t subscriberCount() const { return subscribers_.size(); }

  /// Display text of a number: up to 1000 as is, above as thousands with one truncated tenth
  /// ("1.5K"). There is no larger suffix.
  static std::string BigNumberToString(int32_t num);
  /// Every digit, grouped in threes by commas ("45,900", "-1,000"): for screens where coins are spent.
  static std::string ExactNumberToString(int32_t num);

private:
  bool CanAnimate(int32_t newValue) const;

  struct Subscriber {
    const void* owner;
    OnValueChanged callback;
  };
  std::vector<Subscriber> subscribers_;
  int32_t currentValue = 0;
};

} // namespace tf
