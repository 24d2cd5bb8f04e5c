#pragma once
// `OnePerRun<T>`: the rule of a controller that several scenes (or set-ups) carry but that the app
// runs once: the first copy to claim it is the live one, and its object survives scene loads; a
// copy made while the live one exists destroys its own object (at the end of the frame) and does
// nothing else. Once the live one is destroyed, the next copy to claim becomes the live one.
//
//   void MenuMusic::OnCreate() {
//     if (!live_.Claim(*this)) return;   // a later copy: its object is on its way out
//     ...                                // the first copy's own set-up
//   }
//
// The holder keeps only a `Ref`, so it is safe as a static across engines (a test's fresh engine
// sees no live copy). A live copy on a child object does not move its object: it lasts as long as
// its root, which decides for itself whether it survives scene loads.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

/// The type-free part of `OnePerRun`: it holds the live copy as a component.
class OnePerRunSlot {
public:
  /// See `OnePerRun::Claim`.
  bool Claim(Component& self);

protected:
  Ref<Component> live_;
};

template <typename T> class OnePerRun : private OnePerRunSlot {
public:
  /// Call from `self`'s OnCreate. True: `self` is the live copy (its object, when a root, is now
  /// persistent). False: another copy is live, and `self`'s object is destroyed at the end of the
  /// frame; the caller then returns without setting anything up.
  bool Claim(T& self) { return OnePerRunSlot::Claim(self); }

  /// The live copy, or null.
  T* Get() const { return static_cast<T*>(live_.Get()); }
  /// Whether `self` is the live copy (false for a copy that lost its claim). Still true in the
  /// live copy's own OnDestroy.
  bool IsLive(const T& self) const { return live_.Get() == &self; }
};

} // namespace tf
