#pragma once
// `ScriptableAnimation<T>`: a shareable animation data object (a record, not a component): one
// instance may be named by many scene objects. `Animate(obj, onFinish)` starts animating `obj` on
// the timeline; `onFinish` (may be empty) is called when the animation completes, if it ever does.
// Its kinds: `BossMovement` (T = Boss) and the gems' fly-out (T = a transform).
#include <functional>

namespace tf {

template <class T> class ScriptableAnimation {
public:
  virtual ~ScriptableAnimation() = default;
  virtual void Animate(T& obj, std::function<void()> onFinish) = 0;
};

} // namespace tf
