/*
 * Forwards each call to the current Engine and keeps no state of its own.
 */
#include "runtime/core/time.h"

#include "runtime/core/engine.h"

namespace tf {

float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
// Float steps widen as the value grows: from 16384 s on, neighbouring values are about 0.002 s
// apart.
float Time::time() { return float(Engine::Current().time()); }
float Time::unscaledTime() { return float(Engine::Current().unscaledTime()); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
long Time::frameCount() { return Engine::Current().frameCount(); }

} // namespace tf
