#include "runtime/core/routine.h"

#include "runtime/core/engine.h"

namespace tf {

std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
  wait = Wait::Frames;
  framesLeft = w.frames < 1 ? 1 : w.frames;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = Wait::Seconds;
  resumeAt = float(Engine::Current().time()) + w.seconds;
  framesLeft = 1;  // never resumes in the frame the wait began
  return {};
}

} // namespace tf
