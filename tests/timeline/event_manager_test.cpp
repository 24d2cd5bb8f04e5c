// The timeline: stepping rules, removal during a pass, stop/delete, pause, failures, scene change.
#include <limits>
#include <stdexcept>
#include <vector>

#include "runtime/core/time.h"
#include "support/engine_harness.h"
#include "timeline/event_manager.h"

namespace tf::test {
namespace {

class TimelineTest : public EngineTest {
protected:
  TimelineTest() {
    // GetInstance makes the manager when the scene has none.
    manager = &EventManager::GetInstance();
    Step();  // the manager starts on its first frame
  }
  // 1/100 s frames: no physics step falls into a frame unless asked for.
  void Frame() { Step(1, 0.01f); }
  // Current only until the scene changes; after that GetInstance must be asked again.
  EventManager* manager;
};

TEST_F(TimelineTest, ZeroDurationRunsRuntimeOnceThenFinishesOnSecondStep) {
  int runtime = 0, finish = 0;
  // The first step is already past a duration of 0, yet it goes to the runtime callback. The
  // finish callback waits for the second step, which also removes the event and sets its id to -1.
  auto e = manager->AddEvent(nullptr, UpdateMethod::Update, 0.0f, [&](TemporaryEvent&) { ++runtime; },
                             [&](TemporaryEvent&) { ++finish; });
  EXPECT_EQ(runtime, 0) << "registering never steps";
  Frame();
  EXPECT_EQ(runtime, 1);
  EXPECT_EQ(finish, 0);
  Frame();
  EXPECT_EQ(runtime, 1);
  EXPECT_EQ(finish, 1);
  EXPECT_EQ(e->id, -1);
  EXPECT_EQ(manager->EventsCount(), 0);
}

TEST_F(TimelineTest, RuntimeSeesTimerUntilDurationThenFinish) {
  std::vector<float> timers;
  bool finished = false;
  // With 0.01 s frames the runtime callback sees 0.01, 0.02 and 0.03. The fourth step brings the
  // timer to about 0.04, past 0.035, and calls finish in place of runtime. The last two of the six
  // frames must add nothing.
  manager->AddEvent(nullptr, UpdateMethod::Update, 0.035f, [&](TemporaryEvent& e) { timers.push_back(e.timer); },
                    [&](TemporaryEvent& e) { finished = true; EXPECT_GE(e.timer, e.timeToFinish); });
  for (int i = 0; i < 6; ++i) Frame();
  ASSERT_EQ(timers.size(), 3u);
  EXPECT_NEAR(timers[0], 0.01f, 1e-6);
  EXPECT_NEAR(timers[2], 0.03f, 1e-6);
  EXPECT_TRUE(finished);
}

TEST_F(TimelineTest, ProgressRunsFromZeroToOneAndNeverPastIt) {
  struct Case {
    const char* what;
    float duration;     // seconds; infinity: endless
    std::vector<float> expected;  // Progress() seen by the runtime callback, one per 1/100 s frame
  };
  const float endless = std::numeric_limits<float>::infinity();
  // Progress is the timer over the duration, held at 1: 0.01 / 0.04 gives 0.25, while 0.01 / 0.004
  // would be 2.5 and reads 1. Zero and infinite durations have no useful quotient and read 1 and
  // 0.
  const Case cases[] = {
      {"a timed event", 0.04f, {0.25f, 0.5f, 0.75f}},
      {"a first step longer than the duration", 0.004f, {1}},
      {"a zero duration", 0, {1}},
      {"an endless event", endless, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<float> seen;
    auto record = [&](TemporaryEvent& e) { seen.push_back(e.Progress()); };
    EventPtr e = c.duration == endless ? manager->AddEvent(nullptr, UpdateMethod::Update, record)
                                       : manager->AddEvent(nullptr, UpdateMethod::Update, c.duration, record, nullptr);
    // One frame more than the listed values leaves room for the finishing step. The endless event
    // is called on that frame too, four times for three values, so the size check below asks for
    // at least that many.
    for (int i = 0; i < int(c.expected.size()) + 1; ++i) Frame();
    // An endless event never finishes by itself, and its callback refers to this turn's `seen`, so
    // it must be gone before the next case starts.
    if (c.duration == endless) e->Stop(false);
    ASSERT_GE(seen.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-5) << c.what << " step " << i;
  }
}

TEST_F(TimelineTest, RemovalDuringPassSkipsTheNextEventOnce) {
  std::vector<int> order;
  EventPtr first;
  // Stopping itself takes this event out at once, in the middle of the pass. The others move down,
  // event 2 to position 1, which is where the pass goes next. Nothing is lost for good: the second
  // frame runs both that remain.
  first = manager->AddEvent(nullptr, UpdateMethod::Update, [&](TemporaryEvent& e) { order.push_back(0); e.Stop(false); });
  manager->AddEvent(nullptr, UpdateMethod::Update, [&](TemporaryEvent&) { order.push_back(1); });
  manager->AddEvent(nullptr, UpdateMethod::Update, [&](TemporaryEvent&) { order.push_back(2); });
  Frame();
  EXPECT_EQ(order, (std::vector<int>{0, 2})) << "event 1 moved into position 0 and is skipped this pass";
  order.clear();
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TimelineTest, EventAddedDuringPassIsSteppedInSamePassIfPhaseMatches) {
  int added = 0, late = 0;
  manager->AddEvent(nullptr, UpdateMethod::Update, 1.0f, [&](TemporaryEvent& e) {
    // The step is counted before the callback runs, so the count is already 1 on the first call.
    // The new Update event is placed behind this one, where the running pass still reaches it.
    if (e.countFromStart == 1) {
      manager->AddEvent(nullptr, UpdateMethod::Update, [&](TemporaryEvent&) { ++added; });
      manager->AddEvent(nullptr, UpdateMethod::LateUpdate, [&](TemporaryEvent&) { ++late; });
    }
  }, nullptr);
  Frame();
  EXPECT_EQ(added, 1);
  EXPECT_EQ(late, 1) << "the late pass of the same frame comes after";
}

TEST_F(TimelineTest, StopWithAndWithoutFinish) {
  int finish = 0;
  auto e = manager->AddEvent(nullptr, UpdateMethod::Update, 5.0f, nullptr, [&](TemporaryEvent&) { ++finish; });
  // Stop(true) calls the finish callback right here, with no frame run, and long before the 5
  // seconds are up. Stop(false) further down removes its event without the call, so the count
  // stays at 1.
  e->Stop(true);
  EXPECT_EQ(finish, 1);
  EXPECT_EQ(e->id, -1);
  EXPECT_EQ(manager->EventsCount(), 0);
  e->Stop(true);
  EXPECT_EQ(finish, 1) << "a stopped event is inert";
  auto quiet = manager->AddEvent(nullptr, UpdateMethod::Update, 5.0f, nullptr, [&](TemporaryEvent&) { ++finish; });
  quiet->Stop(false);
  EXPECT_EQ(finish, 1);
  EXPECT_FALSE(manager->ContainsEvent(*quiet));
}

TEST_F(TimelineTest, DeleteRenumbersLaterEventsAndRejectsBadPositions) {
  std::vector<EventPtr> all;
  for (int i = 0; i < 6; ++i) all.push_back(manager->AddEvent(nullptr, UpdateMethod::Update, nullptr));
  // Ids are positions in the list: taking out 3 of 0..5 moves 4 to 3 and 5 to 4. The removed event
  // and its successor now both carry id 3, so an id alone cannot tell whether an event is still
  // listed.
  manager->Delete(3);
  EXPECT_EQ(manager->EventsCount(), 5);
  EXPECT_EQ(all[4]->id, 3);
  EXPECT_EQ(all[5]->id, 4);
  EXPECT_EQ(all[3]->id, 3) << "the removed event keeps its number";
  EXPECT_FALSE(manager->ContainsEvent(*all[3])) << "identity, not position";
  // Five events remain at positions 0 to 4, so 5 is the first position past the end.
  EXPECT_THROW(manager->Delete(5), std::out_of_range);
  EXPECT_THROW(manager->Delete(-1), std::out_of_range);
}

TEST_F(TimelineTest, PausedEventKeepsItsClock) {
  int calls = 0;
  auto e = manager->AddEvent(nullptr, UpdateMethod::Update, 1.0f, [&](TemporaryEvent&) { ++calls; }, nullptr);
  Frame();
  e->paused = true;
  // These 20 frames would add 0.2 s to a running event. The paused one keeps the single call, the
  // count of 1 and the 0.01 s from the frame before.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e->countFromStart, 1);
  EXPECT_NEAR(e->timer, 0.01f, 1e-6);
}

TEST_F(TimelineTest, EndlessEventWithoutCallbackStaysUntilStopped) {
  // This overload takes no duration, which makes the event endless; the null is its runtime
  // callback.
  auto e = manager->AddEvent(nullptr, UpdateMethod::Update, nullptr);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(manager->EventsCount(), 1);
  EXPECT_FALSE(e->UseTime());
  EXPECT_EQ(e->countFromStart, 0) << "endless events count no steps";
  EXPECT_NEAR(e->timer, 0.1f, 1e-5) << "but do count their timer";
}

TEST_F(TimelineTest, PhasesStepTheirOwnEventsAndPhysicsUsesTheFixedStep) {
  int fixed = 0, late = 0, frame = 0;
  auto f = manager->AddEvent(nullptr, UpdateMethod::FixedUpdate, [&](TemporaryEvent&) { ++fixed; });
  manager->AddEvent(nullptr, UpdateMethod::LateUpdate, [&](TemporaryEvent&) { ++late; });
  manager->AddEvent(nullptr, UpdateMethod::Update, [&](TemporaryEvent&) { ++frame; });
  // At 0.02 s a frame each frame brings one physics step, so all three phases count 5 and the
  // physics event's timer reaches 5 x 0.02 = 0.1.
  Step(5, 0.02f);
  EXPECT_EQ(fixed, 5);
  EXPECT_EQ(late, 5);
  EXPECT_EQ(frame, 5);
  EXPECT_NEAR(f->timer, 0.1f, 1e-5);
  // Paused game: frame and late events still step with no time; physics events do not step.
  Time::SetTimeScale(0);
  // With no time passing, this event's timer stays at 0 and never reaches 0.01, so its finish
  // callback must not run. Its id is 3 because the three events above hold 0 to 2.
  auto timed = manager->AddEvent(nullptr, UpdateMethod::Update, 0.01f, nullptr, [&](TemporaryEvent&) { FAIL(); });
  Step(5, 0.02f);
  EXPECT_EQ(fixed, 5);
  EXPECT_EQ(frame, 10);
  EXPECT_EQ(timed->timer, 0);
  EXPECT_EQ(timed->id, 3);
  // The time scale is set through a static call and not on this test's engine, so the test puts it
  // back.
  Time::SetTimeScale(1);
}

TEST_F(TimelineTest, FailingCallbackIsLoggedAndThePassGoesOn) {
  int after = 0;
  int finishTries = 0;
  manager->AddEvent(nullptr, UpdateMethod::Update, [](TemporaryEvent&) { throw std::runtime_error("boom"); });
  manager->AddEvent(nullptr, UpdateMethod::LateUpdate, [](TemporaryEvent&) { throw std::runtime_error("late boom"); });
  // With a duration of 0, the first frame is the runtime step, with no callback to call. Finish is
  // tried on frames 2, 3 and 4: it throws twice, then succeeds, and only then is the event
  // removed.
  auto retried = manager->AddEvent(nullptr, UpdateMethod::Update, 0.0f, nullptr, [&](TemporaryEvent&) {
    if (++finishTries < 3) throw std::runtime_error("not yet");
  });
  manager->AddEvent(nullptr, UpdateMethod::Update, [&](TemporaryEvent&) { ++after; });
  Frame();
  EXPECT_EQ(after, 1);
  // Just the two runtime failures, one from each phase: the finish callback has not been tried yet
  // in the first frame.
  ASSERT_EQ(errors.size(), 2u);
  // Every handler logs the same way: the phase, the message and its type, then the call stack.
  EXPECT_EQ(errors[0].substr(0, errors[0].find('\n')), "Update event failed: boom (std::runtime_error)");
  EXPECT_EQ(errors[1].substr(0, errors[1].find('\n')), "LateUpdate event failed: late boom (std::runtime_error)");
  for (const std::string& e : errors) EXPECT_NE(e.find("\n  at "), std::string::npos) << e;
  EXPECT_EQ(manager->EventsCount(), 4) << "failing events stay";
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(finishTries, 3) << "a failing finish callback is tried again on the next step";
  EXPECT_EQ(retried->id, -1);
}

TEST_F(TimelineTest, SceneChangeGivesAFreshEmptyManager) {
  auto old = manager->AddEvent(nullptr, UpdateMethod::Update, nullptr);
  SceneManager::LoadScene("Main Menu");
  Step();
  // TryInstance only looks, so it shows that the old manager is gone; GetInstance below then makes
  // the new one.
  EXPECT_EQ(EventManager::TryInstance(), nullptr);
  EventManager& fresh = EventManager::GetInstance();
  EXPECT_EQ(fresh.gameObject().name(), "Event Manager");
  EXPECT_EQ(fresh.EventsCount(), 0);
  // Stopping an event of the old scene leaves the new timeline alone.
  auto current = fresh.AddEvent(nullptr, UpdateMethod::Update, nullptr);
  // Both events have id 0 here. A stop that went by number alone would take `current` out of the
  // new manager; `old` must only be marked as removed.
  ASSERT_EQ(old->id, 0);
  old->Stop(false);
  EXPECT_EQ(old->id, -1);
  EXPECT_EQ(fresh.EventsCount(), 1);
  EXPECT_EQ(current->id, 0);
}

TEST_F(TimelineTest, NewestManagerIsInCharge) {
  // The fixture has already made a manager, so this is a second one in the same scene, and
  // GetInstance must switch to it.
  EventManager* second = CreateObject("another")->AddComponent<EventManager>();
  EXPECT_EQ(&EventManager::GetInstance(), second);
}

} // namespace
} // namespace tf::test
