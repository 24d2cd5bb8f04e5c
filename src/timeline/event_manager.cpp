#include "timeline/event_manager.h"

#include <stdexcept>

#include "runtime/core/engine.h"
#include "runtime/core/guarded_call.h"

namespace tf {

TF_REGISTER_COMPONENT(EventManager)

Ref<EventManager> EventManager::instance_;

EventManager& EventManager::GetInstance() {
  if (EventManager* m = instance_.Get(); m && !m->gameObject().IsBeingDestroyed()) return *m;
  GameObject* holder = CreateObject("Event Manager");
  EventManager* created = holder->AddComponent<EventManager>();
  instance_ = created;  // also set by OnCreate; set here too in case the holder is inactive
  return *created;
}

EventManager* EventManager::TryInstance() { return instance_.Get(); }

void EventManager::OnCreate() { instance_ = this; }

void EventManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

EventPtr EventManager::Append(EventPtr e) {
  events.push_back(e);
  return e;
}

void EventManager::Delete(int32_t eventID) {
  if (eventID < 0 || eventID >= EventsCount())
    throw std::out_of_range("EventManager::Delete: position " + std::to_string(eventID) + " is outside the list of " +
                            std::to_string(EventsCount()) + " events");
  events.erase(events.begin() + eventID);
  for (size_t i = size_t(eventID); i < events.size(); ++i) events[i]->StepBackID();
}

void EventManager::Delete(const TemporaryEvent& e) {
  if (ContainsEvent(e)) Delete(e.id);
}

bool EventManager::ContainsEvent(const TemporaryEvent& e) const {
  return e.id >= 0 && e.id < EventsCount() && events[size_t(e.id)].get() == &e;
}

namespace {
// How a failed step is named in the log, with the event's target ("Update event of Camera on ...").
constexpr const char* kPhaseNames[] = {"Update event", "FixedUpdate event", "LateUpdate event"};
} // namespace

void EventManager::Pass(UpdateMethod phase) {
  // The length is read again before every position: events added during the pass are stepped in
  // it, and a removal at or below the current position makes the next event skip this pass.
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i]->updateMethod != phase) continue;
    EventPtr keep = events[i];  // the step may remove it from the list
    CallGuarded(keep->target.Get(), kPhaseNames[int(phase)], [&] { keep->Update(); });
  }
}

void EventManager::Update() { Pass(UpdateMethod::Update); }
void EventManager::FixedUpdate() { Pass(UpdateMethod::FixedUpdate); }
void EventManager::LateUpdate() { Pass(UpdateMethod::LateUpdate); }

} // namespace tf
