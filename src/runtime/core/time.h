#pragma once
// Game time, all in seconds. Scaled values follow the global time scale (0 while paused).
namespace tf {

class Time {
public:
  /// Scaled time of the current frame; inside FixedUpdate and physics callbacks, the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  /// The physics step interval, 0.02 s.
  static float fixedDeltaTime();
  /// Scaled time since the engine started.
  static float time();
  /// Unscaled time since the engine started.
  static float unscaledTime();
  static float timeScale();
  /// 0 stops physics steps and scaled time; negative values are clamped to 0.
  static void SetTimeScale(float scale);
  /// Frames run since the engine started.
  static long frameCount();
};

} // namespace tf
