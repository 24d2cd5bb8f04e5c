#pragma once
// A subsystem the engine steps at fixed points of the frame (physics, rendering, audio, input).
// Systems are owned by the engine and looked up by type: Engine::Current().Get<PhysicsWorld>().
namespace tf {

class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  /// Start of the frame, before any fixed step: poll devices, update pointer state.
  virtual void OnInput() {}
  /// One physics step of `dt` seconds, after every FixedUpdate; contact callbacks go out here.
  virtual void OnPhysicsStep(float /*dt*/) {}
  /// After LateUpdate: draw the frame, mix audio.
  virtual void OnRender() {}
  /// After end-of-frame destruction and any scene switch.
  virtual void OnEndOfFrame() {}
};

} // namespace tf
