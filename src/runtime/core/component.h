#pragma once
// Behaviour components. The engine calls, in this order within a frame (see engine.h):
//   FixedUpdate (per physics step) -> contact callbacks -> Start (once) -> Update ->
//   delayed calls and routines -> LateUpdate.
// Lifecycle: OnCreate when the object is first active (at creation or first show), OnEnable /
// OnDisable on every change of "active and enabled", OnDestroy when destroyed (only if OnCreate ran).
#include <cstdint>
#include <string_view>

#include "runtime/core/component_type.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/routine.h"

namespace tf {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
  ~Component() override;

  virtual const ComponentType& Type() const = 0;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  /// Turning a component off calls OnDisable and stops its per-frame calls; on calls OnEnable.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  /// The small number of this component's dynamic type (component_cast.h), set when it is
  /// attached to an object; UINT32_MAX before.
  uint32_t typeSlot() const { return typeSlot_; }

  /// Calls the operation `method` (declared in Fields) after `delaySeconds` of scaled time.
  /// The call is dropped if this component is destroyed first. An unknown name is logged.
  void Invoke(std::string_view method, float delaySeconds);
  /// Starts a routine owned by this component; it runs at once up to its first wait, then is
  /// resumed by the engine. It ends when this component is destroyed or its object is hidden.
  void StartRoutine(Routine routine);
  /// Ends every routine this component owns.
  void StopAllRoutines();

  // --- lifecycle and frame callbacks, all optional ---
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // --- contacts, delivered after each physics step; `other` is the other side's collider ---
  virtual void OnOverlapBegin(Collider& /*other*/) {}
  virtual void OnOverlapStay(Collider& /*other*/) {}
  virtual void OnOverlapEnd(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

protected:
  Component() = default;

private:
  friend class GameObject;
  friend class Engine;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;   // OnCreate has run
  bool enabledCalled_ = false;  // inside an OnEnable..OnDisable bracket
  bool started_ = false;
  bool destroying_ = false;
  int32_t liveIndex_ = -1;  // position in the engine's list of live components
  uint32_t typeSlot_ = UINT32_MAX;
  uint8_t phases_ = kEveryPhase;  // the frame phases its class uses (ComponentType::phases)
  int32_t typeListIndex_ = -1;     // position in the engine's list of components of its type slot
  uint64_t attachSequence_ = 0;    // when it joined its object: its order among the object's components
};

} // namespace tf
