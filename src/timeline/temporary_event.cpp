#include "timeline/temporary_event.h"

#include "runtime/core/time.h"
#include "timeline/event_manager.h"

namespace tf {

TemporaryEvent::TemporaryEvent(int32_t number, Ref<Object> target_, UpdateMethod method, float time, Callback runtime,
                               Callback finish, Parameters parameters_)
    : target(target_), timeToFinish(time), parameters(std::move(parameters_)), finishEvent(std::move(finish)),
      runtimeEvent(std::move(runtime)), updateMethod(method), useTime(true), id(number) {}

TemporaryEvent::TemporaryEvent(int32_t number, Ref<Object> target_, UpdateMethod method, Callback runtime,
                               Parameters parameters_)
    : target(target_), timeToFinish(std::numeric_limits<float>::infinity()), parameters(std::move(parameters_)),
      runtimeEvent(std::move(runtime)), updateMethod(method), useTime(false), id(number) {}

float TemporaryEvent::DeltaTime() const {
  return updateMethod == UpdateMethod::FixedUpdate ? Time::fixedDeltaTime() : Time::deltaTime();
}

float TemporaryEvent::Progress() const {
  if (!(timeToFinish > 0)) return 1.0f;
  const float p = timer / timeToFinish;
  return p < 0 ? 0.0f : (p > 1 ? 1.0f : p);
}

void TemporaryEvent::Update() {
  if (paused) return;
  timer += DeltaTime();
  if (useTime) {
    int32_t n = countFromStart;
    countFromStart = n + 1;
    // The first step never ends the event: the runtime callback always runs at least once.
    if (n >= 1 && timer >= timeToFinish) {
      if (finishEvent) finishEvent(*this);
      Stop(false);
      return;
    }
  }
  if (runtimeEvent) runtimeEvent(*this);
}

void TemporaryEvent::Stop(bool excuteFinishEvent) {
  if (id < 0) return;
  if (excuteFinishEvent && finishEvent) finishEvent(*this);
  if (id < 0) return;  // the finish callback stopped it already
  // Removed only from a manager that holds this very event: after a scene change the manager in
  // charge is a new one, and deleting by position there would remove someone else's event.
  EventManager::GetInstance().Delete(*this);
  id = -1;
}

} // namespace tf
