#pragma once
// A headless engine with platform services of its own: settings from the test, files in a fresh
// data folder, and worker threads or not (the two delivery modes). Helpers step frames until a
// condition holds and tap controls by object name, as a finger would.
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/core/paths.h"
#include "runtime/input/input.h"
#include "runtime/services/platform_services.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui.h"
#include "support/engine_harness.h"
#include "support/file_text.h"
#include "support/scratch_dir.h"

namespace tf::test {

class ServicesTest : public EngineTest {
protected:
  /// Adds the services with `settings` (key, value) over the defaults and ad loads of no delay;
  /// `windowed` as the window build has them (the connectivity probe on a thread of its own).
  PlatformServices& AddServices(std::initializer_list<std::pair<const char*, std::string>> settings = {},
                                bool threads = true, bool windowed = false) {
    Paths::SetDataDir(dir.path());
    PlatformServicesConfig config;
    config.dataDir = dir.path();
    config.windowed = windowed;
    std::string error;
    EXPECT_TRUE(config.settings.Set("adLoadSeconds", "0", error)) << error;
    EXPECT_TRUE(config.settings.Set("serviceThreads", threads ? "true" : "false", error)) << error;
    for (const auto& [key, value] : settings) EXPECT_TRUE(config.settings.Set(key, value, error)) << error;
    return *engine.Add(std::make_unique<PlatformServices>(std::move(config)));
  }

  /// Steps frames until `done()` or `maxFrames`; true when it came.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  /// Steps frames, a millisecond of wall time apart, until `done()` or `seconds` of wall time
  /// (for answers from real sockets); true when it came.
  bool StepUntilAnswered(const std::function<bool()>& done, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  /// The active button named `name`, or null.
  Button* FindButton(const std::string& name) {
    for (Button* b : engine.FindAll<Button>())
      if (b->gameObject().name() == name) return b;
    return nullptr;
  }

  /// Presses and releases on the button's centre (two frames, as a finger would).
  void Tap(const std::string& name) {
    Button* b = FindButton(name);
    ASSERT_NE(b, nullptr) << "no button '" << name << "'";
    Vec2 pixel = Input::CanvasToScreen(b->gameObject().GetComponent<UiRect>()->canvasPosition());
    Input::InjectPointerDown(pixel);
    Input::InjectPointerUp(pixel);
    Step(2);
  }

  ScratchDir dir{"treadfire-services"};
};

} // namespace tf::test
