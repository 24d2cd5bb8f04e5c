// Lifecycle order and frame order of components.
#include <string>
#include <vector>

#include "runtime/core/time.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

// Points at the trace of the running LifecycleTest, since the recorders are made by the engine and
// are not handed the fixture. While it is null, callbacks record nothing.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) { if (g_trace) g_trace->push_back(s); }

class Recorder : public Component {
  TF_COMPONENT(Recorder)
public:
  // OnCreate and OnEnable run inside AddComponent, before a caller can set the label, so those two
  // entries carry the default "r".
  std::string label = "r";
  void OnCreate() override { Trace(label + ".OnCreate"); }
  void OnEnable() override { Trace(label + ".OnEnable"); }
  void Start() override { Trace(label + ".Start"); }
  void Update() override { Trace(label + ".Update"); }
  void FixedUpdate() override { Trace(label + ".FixedUpdate"); }
  void LateUpdate() override { Trace(label + ".LateUpdate"); }
  void OnDisable() override { Trace(label + ".OnDisable"); }
  void OnDestroy() override { Trace(label + ".OnDestroy"); }
};
TF_REGISTER_COMPONENT(Recorder)

struct PhysicsProbe : EngineSystem {
  // Marks where the physics step falls in the frame, so the traces can show that FixedUpdate comes
  // before it.
  void OnPhysicsStep(float) override { Trace("physics"); }
  void OnRender() override { Trace("render"); }
};

class LifecycleTest : public EngineTest {
protected:
  LifecycleTest() { g_trace = &trace; }
  // Cleared before the trace member is destroyed and before the base class takes down its own
  // members, so a callback raised during that teardown finds null and not a dead vector.
  ~LifecycleTest() override { g_trace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(LifecycleTest, FullLifecycleInFrameOrder) {
  engine.Add(std::make_unique<PhysicsProbe>());
  GameObject* o = engine.CreateObject("o");
  o->AddComponent<Recorder>();
  EXPECT_EQ(trace, (std::vector<std::string>{"r.OnCreate", "r.OnEnable"}));
  trace.clear();
  // 0.02 s frames: exactly one physics step each.
  Step(1, 0.02f);
  // The physics step comes before Start within a frame, and a component not yet started gets no
  // FixedUpdate, so the first frame shows "physics" without "r.FixedUpdate" ahead of it.
  EXPECT_EQ(trace, (std::vector<std::string>{"physics", "r.Start", "r.Update", "r.LateUpdate", "render"}));
  trace.clear();
  Step(1, 0.02f);
  EXPECT_EQ(trace, (std::vector<std::string>{"r.FixedUpdate", "physics", "r.Update", "r.LateUpdate", "render"}));
  trace.clear();
  o->SetShown(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"r.OnDisable"}));
  trace.clear();
  Step(1, 0.02f);
  // Engine systems keep running while the object is hidden; only its component calls stop.
  EXPECT_EQ(trace, (std::vector<std::string>{"physics", "render"}));
  trace.clear();
  o->SetShown(true);
  Destroy(o);
  // OnEnable runs at once, inside SetShown, while Destroy has done nothing visible yet. The trace
  // after the frame holds no second Start, since Start runs once per component and not once per
  // enabling.
  EXPECT_EQ(trace, (std::vector<std::string>{"r.OnEnable"}));
  Step(1, 0.02f);
  // Destruction happens at the end of the frame: the object still ran this frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"r.OnEnable", "r.FixedUpdate", "physics", "r.Update", "r.LateUpdate",
                                             "render", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwakenedUntilShown) {
  GameObject* parent = engine.CreateObject("parent");
  parent->SetShown(false);
  // The child's own flag stays on; it is the hidden parent that holds back even OnCreate, until
  // the whole chain above is shown.
  GameObject* child = engine.CreateObject("child", &parent->transform());
  child->AddComponent<Recorder>();
  Step(3);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(child->shown());
  EXPECT_FALSE(child->visibleInTree());
  parent->SetShown(true);
  Step(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"r.OnCreate", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsRunInCreationOrderAndStartOnce) {
  GameObject* a = engine.CreateObject("a");
  auto* first = a->AddComponent<Recorder>();
  first->label = "first";
  auto* second = engine.CreateObject("b")->AddComponent<Recorder>();
  second->label = "second";
  // Drops the creation entries, which were written under the default label.
  trace.clear();
  // Two frames of 0.005 s add up to 0.01 s, half of a fixed step of 0.02 s.
  Step(2, 0.005f);  // too short for a physics step
  // Each phase runs through all components before the next phase begins, so both Starts come
  // before either Update.
  EXPECT_EQ(trace, (std::vector<std::string>{"first.Start", "second.Start", "first.Update", "second.Update",
                                             "first.LateUpdate", "second.LateUpdate", "first.Update", "second.Update",
                                             "first.LateUpdate", "second.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsCallsAndStartWaits) {
  auto* r = Spawn<Recorder>();
  r->SetEnabled(false);
  trace.clear();
  Step(2);
  EXPECT_TRUE(trace.empty());
  r->SetEnabled(true);
  Step(1);
  // Disabling came before the first frame, so Start is still owed and runs now; OnCreate already
  // ran at the spawn and does not come again.
  EXPECT_EQ(trace, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsAndScaledTime) {
  auto* r = Spawn<Recorder>();
  // Gets Start out of the way, so that the counts below concern a running component.
  Step(1);
  trace.clear();
  Time::SetTimeScale(0);
  Step(10);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "r.FixedUpdate"), 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "r.Update"), 10);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  float before = Time::time();
  Step(5);
  EXPECT_FLOAT_EQ(Time::time(), before);
  Time::SetTimeScale(1);
  trace.clear();
  // Five frames of 0.02 s give five steps. The 1/60 s left over from the first frame is under 0.02
  // s and is not enough for a sixth.
  Step(5, 0.02f);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "r.FixedUpdate"), 5);
  (void)r;
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedScaledTime) {
  int steps = 0;
  struct Counter : EngineSystem {
    int* n;
    // Counts through a pointer because the engine takes ownership of the system, while the test
    // needs to read and reset the number.
    explicit Counter(int* c) : n(c) {}
    void OnPhysicsStep(float dt) override { EXPECT_FLOAT_EQ(dt, 0.02f); ++*n; }
  };
  engine.Add(std::make_unique<Counter>(&steps));
  Step(60);  // one second at 1/60 s
  // One second in steps of 0.02 s is 50. At half scale the same 60 frames bring 0.5 s of scaled
  // time and so 25 steps: their number changes, while dt stays 0.02.
  EXPECT_EQ(steps, 50);
  Time::SetTimeScale(0.5f);
  steps = 0;
  Step(60);
  EXPECT_EQ(steps, 25);
}

} // namespace
} // namespace tf::test
