// The window build's vibration backend: on a machine without controllers or haptic devices it
// opens nothing, fails nothing, and requests are still counted as before.
#include <gtest/gtest.h>

#include "app/device_vibration.h"
#include "player/vibration.h"

namespace tf::test {
namespace {

TEST(DeviceVibration, WithoutADeviceRequestsAreCountedAndNothingFails) {
  Vibration::Reset();
  InstallDeviceVibration();
  InstallDeviceVibration();  // a second install changes nothing
  Vibration::Vibrate(10);
  Vibration::Vibrate(25);
  Vibration::Vibrate(0);  // not a request
  EXPECT_EQ(Vibration::requestCount(), 2);
  EXPECT_EQ(Vibration::totalMilliseconds(), 35);
  Vibration::SetBackend({});
  Vibration::Reset();
}

} // namespace
} // namespace tf::test
