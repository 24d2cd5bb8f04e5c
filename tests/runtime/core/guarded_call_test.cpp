// The one guard: every kind of call the runtime makes into game code logs a failure the same way
// (phase, component type, object name, message, exception type, the call stack) and goes on.
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "runtime/core/scene_table.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

/// Throws from whichever callback a test arms.
class Faulty : public Component {
  TF_COMPONENT(Faulty)
public:
  template <class F> static void Fields(F& f) { f.Method("Explode", &Faulty::Explode); }
  bool throwOnEnable = false, throwOnDisable = false;
  void OnEnable() override {
    if (throwOnEnable) throw std::runtime_error("enable boom");
  }
  void OnDisable() override {
    if (throwOnDisable) throw std::runtime_error("disable boom");
  }
  void Explode() { throw std::invalid_argument("invoked boom"); }
  Routine Fails() {
    co_await NextFrame{};
    throw std::out_of_range("routine boom");
  }
};
TF_REGISTER_COMPONENT(Faulty)

class GuardTest : public EngineTest {
public:
  // The cases below drive the engine themselves.
  using EngineTest::engine;
  using EngineTest::Step;
};

struct GuardCase {
  const char* what;
  std::function<void(GuardTest&, Faulty&)> provoke;
  const char* expected;  // the first line of the log entry
};

TEST_F(GuardTest, EveryCallSiteLogsTheSameWayAndGoesOn) {
  const GuardCase cases[] = {
      {"SetEnabled turns it on", [](GuardTest&, Faulty& f) {
         f.SetEnabled(false);
         f.throwOnEnable = true;
         f.SetEnabled(true);
       }, "OnEnable of Faulty on 'faulty' failed: enable boom (std::runtime_error)"},
      {"SetEnabled turns it off", [](GuardTest&, Faulty& f) {
         f.throwOnDisable = true;
         f.SetEnabled(false);
       }, "OnDisable of Faulty on 'faulty' failed: disable boom (std::runtime_error)"},
      {"a delayed operation", [](GuardTest& t, Faulty& f) {
         f.Invoke("Explode", 0.01f);
         t.Step(2);
       }, "Delayed call of Faulty on 'faulty' failed: invoked boom (std::invalid_argument)"},
      {"a routine", [](GuardTest& t, Faulty& f) {
         f.StartRoutine(f.Fails());
         t.Step(3);
       }, "Routine of Faulty on 'faulty' failed: routine boom (std::out_of_range)"},
      {"a scene-loaded subscriber", [](GuardTest& t, Faulty&) {
         t.engine.OnSceneLoaded([](Scene&) { throw std::runtime_error("loaded boom"); });
         SceneTable::AddScene("Guard Test Scene");
         t.engine.LoadSceneNow("Guard Test Scene");
       }, "A scene-loaded subscriber of 'Guard Test Scene' failed: loaded boom (std::runtime_error)"},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    Ref<Faulty> faulty = Spawn<Faulty>("faulty");
    c.provoke(*this, *faulty);
    ASSERT_EQ(errors.size(), 1u);
    const std::string& entry = errors[0];
    EXPECT_EQ(entry.substr(0, entry.find('\n')), c.expected);
    EXPECT_NE(entry.find("\n  at "), std::string::npos) << "the call stack follows";
    Step();  // the engine goes on
    if (faulty) Destroy(&faulty->gameObject());  // a scene load took it already
    Step();
  }
}

TEST(EngineCurrent, WithoutAnEngineItFailsWithAClearMessageInEveryBuild) {
  ASSERT_EQ(Engine::TryCurrent(), nullptr);
  try {
    Engine::Current();
    FAIL() << "no failure";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("No Engine exists"), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace tf::test
