// Delayed calls, routines, and the random source.
#include "runtime/core/random.h"
#include "runtime/core/time.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

class Worker : public Component {
  TF_COMPONENT(Worker)
public:
  // Invoke finds a method by the name given here. "NoSuch" has no entry, which is why the first
  // test gets an error for it.
  template <class F> static void Fields(F& f) { f.Method("Ping", &Worker::Ping); }
  void Ping() { ++pings; }
  // The tick comes before the wait, so three frames give tick 1 inside StartRoutine and ticks 2
  // and 3 on the next two frames. The frame after that leaves the loop and sets done.
  Routine CountFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++ticks;
      co_await NextFrame{};
    }
    done = true;
  }
  Routine WaitThenMark(float seconds) {
    co_await WaitSeconds{seconds};
    markedAt = Time::time();
  }
  int pings = 0;
  int ticks = 0;
  bool done = false;
  // Negative means the wait has not ended yet, since the time written later is not below zero.
  float markedAt = -1;
};
TF_REGISTER_COMPONENT(Worker)

using SchedulingTest = EngineTest;

TEST_F(SchedulingTest, InvokeByNameAfterDelay) {
  auto* w = Spawn<Worker>();
  w->Invoke("Ping", 0.1f);
  StepSeconds(0.05f);
  EXPECT_EQ(w->pings, 0);
  // The two stretches add up to 0.15 s, past the 0.1 s delay, while the first alone was short of
  // it.
  StepSeconds(0.1f);
  EXPECT_EQ(w->pings, 1);
  w->Invoke("NoSuch", 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("NoSuch"), std::string::npos);
}

TEST_F(SchedulingTest, DelayedCallDroppedWhenOwnerDestroyed) {
  auto* w = Spawn<Worker>();
  int calls = 0;
  engine.Invoke(w, 0.1f, [&] { ++calls; });
  Destroy(&w->gameObject());
  StepSeconds(0.5f);
  EXPECT_EQ(calls, 0);
}

TEST_F(SchedulingTest, RoutineRunsToFirstWaitThenOncePerFrame) {
  auto* w = Spawn<Worker>();
  w->StartRoutine(w->CountFrames(3));
  EXPECT_EQ(w->ticks, 1);
  Step();
  EXPECT_EQ(w->ticks, 2);
  Step(5);
  EXPECT_EQ(w->ticks, 3);
  EXPECT_TRUE(w->done);
}

TEST_F(SchedulingTest, RoutineWaitsScaledSecondsAndStopsWhenHidden) {
  auto* w = Spawn<Worker>();
  w->StartRoutine(w->WaitThenMark(0.5f));
  // At scale 0 the two seconds stepped add no scaled time, so the 0.5 s wait makes no progress and
  // markedAt keeps its -1.
  Time::SetTimeScale(0);
  StepSeconds(2);
  EXPECT_LT(w->markedAt, 0);
  Time::SetTimeScale(1);
  StepSeconds(0.6f);
  // The routine resumes on a frame, not at the exact moment the wait ends, hence the tolerance.
  EXPECT_NEAR(w->markedAt, 0.5f, 1.0f / 30);

  auto* hidden = Spawn<Worker>();
  hidden->StartRoutine(hidden->CountFrames(100));
  hidden->gameObject().SetShown(false);
  // Showing the object again does not resume the routine: ticks stays at the 1 counted before it
  // was hidden.
  hidden->gameObject().SetShown(true);
  Step(5);
  EXPECT_EQ(hidden->ticks, 1) << "hiding the object ends its routines";
}

TEST_F(SchedulingTest, SameSeedSameSequenceAndRangeEnds) {
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 50; ++i) v.push_back(Random::Range(-3.0f, 3.0f));
    for (int i = 0; i < 50; ++i) v.push_back(float(Random::Range(0, 4)));
    return v;
  };
  Random::Seed(99);
  auto a = draw();
  Random::Seed(99);
  EXPECT_EQ(a, draw());
  Random::Seed(100);
  EXPECT_NE(a, draw());
  bool sawTop = false;
  for (int i = 0; i < 100000; ++i) {
    int n = Random::Range(0, 4);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 4);
    // The upper end is excluded for integers but allowed for floats. Seeing a 3 shows that the
    // draw reaches the last allowed value and does not stop at 2.
    sawTop |= n == 3;
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawTop);
  // A range with equal ends returns that value, even for integers, where the upper end is
  // otherwise excluded.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

} // namespace
} // namespace tf::test
