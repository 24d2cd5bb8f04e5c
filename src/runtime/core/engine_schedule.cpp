// The engine's schedule: delayed calls and routines.
#include <algorithm>
#include <utility>

#include "runtime/core/engine.h"
#include "runtime/core/guarded_call.h"

namespace tf {

// ---------------------------------------------------------------- delayed calls and routines

void Engine::Invoke(Object* owner, float delaySeconds, std::function<void()> call) {
  delayed_.push(DelayedCall{time_ + std::max(0.0f, delaySeconds), delayedSequence_++, owner ? owner->Id() : ObjectId{},
                            owner != nullptr, std::move(call)});
}

void Engine::RunDelayedCalls() {
  // Only calls registered before this pass run in it; a call with delay 0 made now runs next frame.
  uint64_t limit = delayedSequence_;
  std::vector<DelayedCall> later;
  while (!delayed_.empty() && delayed_.top().due <= time_ + 1e-9) {
    DelayedCall d = delayed_.top();
    delayed_.pop();
    if (d.sequence >= limit) {
      later.push_back(std::move(d));
      continue;
    }
    Object* owner = d.hasOwner ? Object::Resolve(d.owner) : nullptr;
    if (d.hasOwner && !owner) continue;
    CallGuarded(owner, "Delayed call", d.call);
  }
  for (DelayedCall& d : later) delayed_.push(std::move(d));
}

void Engine::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  RoutineEntry entry{owner.Id(), h};
  bool finished = false;
  ResumeRoutine(entry, finished);
  if (finished) return;
  h.promise().framesLeft = std::max(1, h.promise().framesLeft);
  routines_.push_back(entry);
}

void Engine::ResumeRoutine(RoutineEntry& entry, bool& finished) {
  entry.handle.resume();
  auto& p = entry.handle.promise();
  // A routine's body runs inside the coroutine, which keeps what it throws; it is reported here
  // the same way as every other failed call of game code.
  if (p.failure) ReportCallFailure(Object::Resolve(entry.owner), "Routine", std::exchange(p.failure, nullptr));
  finished = entry.handle.done();
  if (finished) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

void Engine::StopRoutines(Component& owner) {
  for (RoutineEntry& r : routines_)
    if (r.owner == owner.Id() && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
}

void Engine::RunRoutines() {
  size_t count = routines_.size();  // routines started during this pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& r = routines_[i];
    if (!r.handle) continue;
    auto* owner = static_cast<Component*>(Object::Resolve(r.owner));
    if (!owner || !owner->gameObject().visibleInTree()) {
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    auto& p = r.handle.promise();
    if (p.framesLeft > 0 && --p.framesLeft > 0) continue;
    if (p.wait == Routine::promise_type::Wait::Seconds && time_ + 1e-9 < p.resumeAt) continue;
    RoutineEntry copy = r;  // routines_ may grow (reallocate) while it runs
    bool finished = false;
    ResumeRoutine(copy, finished);
    routines_[i].handle = copy.handle;
  }
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

} // namespace tf
