#pragma once
// The real vibration of the windowed and browser builds (headless runs keep the counting stand-in
// of Vibration). In a window: the rumble of every game controller that has one, else any haptic
// device that can rumble. In a browser: navigator.vibrate, where the browser offers it. The
// VIBRATION setting is honoured by Vibration before a request reaches the device.
namespace tf {

/// Installs the device backend into Vibration (once; later calls do nothing). Devices plugged in
/// later are opened at the next request.
void InstallDeviceVibration();

} // namespace tf
