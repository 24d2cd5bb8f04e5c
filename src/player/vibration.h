#pragma once
// Device vibration. The camera shake of the level controller asks for 10 ms on every shake. The
// platform supplies the backend (controller rumble on a desktop, the phone's motor later); without
// one, requests are only counted, which is what headless runs and tests see.
#include <cstdint>
#include <functional>

namespace tf {

class Vibration {
public:
  using Backend = std::function<void(int32_t milliseconds)>;

  /// Vibrates the device for `milliseconds` (ignored when not positive, or while the setting
  /// "Vibration" is off).
  static void Vibrate(int32_t milliseconds);
  /// Installs the platform's backend; an empty one restores the counting stub.
  static void SetBackend(Backend backend);

  /// Requests since start (or the last Reset), and the total milliseconds asked for.
  static int64_t requestCount();
  static int64_t totalMilliseconds();
  static void Reset();
};

} // namespace tf
