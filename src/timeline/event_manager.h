#pragma once
// The scene's timeline: steps every live TemporaryEvent in the frame phase the event names, in order
// of registration. One manager per scene (the newest is in charge); it dies with its scene, and the
// next GetInstance() makes a fresh, empty one on an object named "Event Manager".
//
//   auto e = EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, 0.5f,
//       [](TemporaryEvent& ev) { /* runtime: ev.Progress() runs 0..1 */ },
//       [](TemporaryEvent& ev) { /* finish */ });
#include <memory>
#include <vector>

#include "runtime/core/component.h"
#include "timeline/temporary_event.h"

namespace tf {

class EventManager final : public Component {
  TF_COMPONENT(EventManager)
public:
  /// The manager in charge, creating one (object "Event Manager") when there is none or it is gone.
  static EventManager& GetInstance();
  /// The manager in charge, or null (never creates one).
  static EventManager* TryInstance();

  /// Timed event (`time` seconds) with runtime and finish callbacks; either may be null (a timed
  /// event without a finish callback passes nullptr). Trailing values become `parameters`.
  template <typename... P>
  EventPtr AddEvent(Object* obj, UpdateMethod method, float time, TemporaryEvent::Callback runtimeEvent,
                    TemporaryEvent::Callback finishEvent, P&&... parameters) {
    return Append(std::make_shared<TemporaryEvent>(EventsCount(), Ref<Object>(obj), method, time, std::move(runtimeEvent),
                                                   std::move(finishEvent), Pack(std::forward<P>(parameters)...)));
  }
  /// Endless event with a runtime callback; lives until stopped.
  template <typename... P>
  EventPtr AddEvent(Object* obj, UpdateMethod method, TemporaryEvent::Callback runtimeEvent, P&&... parameters) {
    return Append(std::make_shared<TemporaryEvent>(EventsCount(), Ref<Object>(obj), method, std::move(runtimeEvent),
                                                   Pack(std::forward<P>(parameters)...)));
  }

  /// Removes the event at `eventID` and renumbers the ones after it. Throws std::out_of_range for a
  /// position outside the list.
  void Delete(int32_t eventID);
  /// Removes `e` if this manager holds it; otherwise nothing.
  void Delete(const TemporaryEvent& e);
  /// True when this very event sits at position e.id of the list.
  bool ContainsEvent(const TemporaryEvent& e) const;
  int32_t EventsCount() const { return int32_t(events.size()); }

  std::vector<EventPtr> events;

  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

private:
  EventPtr Append(EventPtr e);
  void Pass(UpdateMethod phase);
  template <typename... P> static TemporaryEvent::Parameters Pack(P&&... p) {
    TemporaryEvent::Parameters out;
    out.reserve(sizeof...(P));
    (out.emplace_back(std::forward<P>(p)), ...);
    return out;
  }

  static Ref<EventManager> instance_;
};

} // namespace tf
