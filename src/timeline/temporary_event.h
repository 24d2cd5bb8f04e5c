#pragma once
// A timeline event: a clock plus a runtime callback (called on every step that does not end the
// event) and an optional finish callback (called once when a timed event's duration has run out).
// Endless events (no duration) live until stopped. Only the EventManager creates and steps events;
// creators keep the returned shared pointer to read the clock, pause or stop it, also after the
// event has ended (a stopped event has id -1).
#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "timeline/update_method.h"

namespace tf {

class TemporaryEvent {
public:
  using Callback = std::function<void(TemporaryEvent&)>;
  using Parameters = std::vector<std::any>;

  /// Timed event: `time` seconds of duration.
  TemporaryEvent(int32_t number, Ref<Object> target, UpdateMethod method, float time, Callback runtime,
                 Callback finish, Parameters parameters);
  /// Endless event.
  TemporaryEvent(int32_t number, Ref<Object> target, UpdateMethod method, Callback runtime, Parameters parameters);

  // Fields, read (and `paused` set) by callbacks directly.
  Ref<Object> target;        // what the event is about; never read by the timeline itself
  float timeToFinish;        // seconds; +infinity for an endless event
  Parameters parameters;     // the creator's values, read by index
  bool paused = false;       // frozen: no clock, no callbacks
  Callback finishEvent;
  Callback runtimeEvent;
  UpdateMethod updateMethod;
  bool useTime;              // timed (true) or endless (false)
  float timer = 0;           // seconds of the event's own steps since creation
  int32_t countFromStart = 0;  // steps a timed event has taken
  int32_t id;                // position in the manager's list; -1 once stopped

  bool UseTime() const { return useTime; }
  float Timer() const { return timer; }
  int32_t ID() const { return id; }
  UpdateMethod UpdateTime() const { return updateMethod; }
  /// The physics step interval for FixedUpdate events, else the current scaled frame time.
  float DeltaTime() const;
  /// How far a timed event has come, 0..1: `timer / timeToFinish`, held at 1 when the first step
  /// overshoots (it never ends the event) and 1 for a zero duration. An endless event stays at 0.
  float Progress() const;

  /// Parameter `index` as a T (throws std::bad_any_cast on a type mismatch).
  template <typename T> T Param(size_t index) const { return std::any_cast<T>(parameters.at(index)); }
  /// The target as a T, or null when it is gone or of another type.
  template <typename T> T* Target() const { return dynamic_cast<T*>(target.Get()); }

  /// One step (called by the manager only).
  void Update();
  /// Ends the event: with `excuteFinishEvent` the finish callback runs first. A second call does
  /// nothing.
  void Stop(bool excuteFinishEvent);
  void StepBackID() { --id; }
};

using EventPtr = std::shared_ptr<TemporaryEvent>;

} // namespace tf
