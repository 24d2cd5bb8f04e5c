// The hand-over between service threads and the main thread: the queue and the worker.
#include "runtime/services/service_queue.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/collected_log.h"

namespace tf {
namespace {

TEST(MainThreadQueue, RunsCallsInPostingOrderAndLeavesLaterOnesForTheNextDrain) {
  MainThreadQueue queue;
  std::vector<int> ran;
  // The call with 3 is posted while the first drain is running. That drain must return 2 and leave
  // it queued, otherwise a call that posts again could keep one drain going without end.
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(3); });
  });
  queue.Post([&] { ran.push_back(2); });
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, AFailingCallIsLoggedAndTheOthersStillRun) {
  test::CollectedLog log;
  MainThreadQueue queue;
  bool second = false;
  queue.Post([] { throw std::runtime_error("boom"); });
  queue.Post([&] { second = true; });
  queue.Drain();
  EXPECT_TRUE(second);
  // Exactly one error shows that the exception was caught per call: it neither left Drain nor
  // stopped the second call.
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("boom"), std::string::npos);
}

TEST(MainThreadQueue, CallsPostedFromManyThreadsAllArriveOnTheDrainingThread) {
  MainThreadQueue queue;
  const std::thread::id main = std::this_thread::get_id();
  int arrived = 0;  // touched only by the draining thread
  bool allOnMain = true;
  // Atomic because the posters raise it while the draining thread reads it. A poster raises it
  // after its last Post, so a value of 4 means all 4 * 500 = 2000 calls have been posted.
  std::atomic<int> finished{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&] {
      for (int i = 0; i < 500; ++i)
        queue.Post([&] {
          ++arrived;
          allOnMain = allOnMain && std::this_thread::get_id() == main;
        });
      ++finished;
    });
  // Drain while they post, and once more after the last has finished.
  while (finished < 4) queue.Drain();
  for (auto& p : posters) p.join();
  // Calls posted after the loop's last drain took its batch may still be waiting when `finished`
  // reads 4, and without this drain the count could fall short of 2000.
  queue.Drain();
  EXPECT_EQ(arrived, 2000);
  EXPECT_TRUE(allOnMain);
}

// The parameter goes to the ServiceWorker constructor: true runs jobs on a thread of its own,
// false runs them on the caller's thread.
class ServiceWorkerTest : public ::testing::TestWithParam<bool> {};

TEST_P(ServiceWorkerTest, JobsRunOnlyOnceDueInDueThenPostingOrder) {
  ServiceWorker worker(GetParam());
  std::vector<int> ran;  // RunDue returns only after the jobs finished: no race on it
  // Posted first but due last, so posting order alone would give the wrong result. The two jobs
  // due at 0.5 tie and keep the order in which they were posted.
  worker.Post(1.0, [&] { ran.push_back(3); });
  worker.Post(0.5, [&] { ran.push_back(1); });
  worker.Post(0.5, [&] { ran.push_back(2); });
  worker.RunDue(0.4);
  EXPECT_TRUE(ran.empty());
  worker.RunDue(0.5);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  worker.RunDue(2.0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(worker.pending(), 0u);
}

TEST_P(ServiceWorkerTest, DelaysCountFromTheLastRunDue) {
  ServiceWorker worker(GetParam());
  // Moves the worker's time to 10, so a delay of 1 falls due at 11: not yet at 10.5, but exactly
  // at 11.
  worker.RunDue(10);
  bool ran = false;
  worker.Post(1, [&] { ran = true; });
  worker.RunDue(10.5);
  EXPECT_FALSE(ran);
  worker.RunDue(11);
  EXPECT_TRUE(ran);
}

TEST_P(ServiceWorkerTest, JobsRunOnTheWorkerThreadOnlyWhenThreaded) {
  ServiceWorker worker(GetParam());
  std::thread::id ranOn;
  worker.Post(0, [&] { ranOn = std::this_thread::get_id(); });
  worker.RunDue(0);
  // The comparison must equal the parameter: another thread when threaded, this very thread when
  // inline.
  EXPECT_EQ(ranOn != std::this_thread::get_id(), GetParam());
}

TEST_P(ServiceWorkerTest, EventsFromJobsReachTheMainThreadThroughTheQueue) {
  ServiceWorker worker(GetParam());
  // Shared because each job captures its own reference, which keeps the queue alive until the job
  // has posted to it.
  auto queue = std::make_shared<MainThreadQueue>();
  const std::thread::id main = std::this_thread::get_id();
  int delivered = 0;
  bool onMain = true;
  for (int i = 0; i < 100; ++i)
    worker.Post(i * 0.01, [queue, &delivered, &onMain, main] {
      queue->Post([&delivered, &onMain, main] {
        ++delivered;
        onMain = onMain && std::this_thread::get_id() == main;
      });
    });
  // The last job is due at 99 * 0.01 = 0.99 and the last frame runs at 60 / 60 = 1.0, so all 100
  // fall due. Draining after RunDue delivers a frame's events within that frame.
  for (int frame = 0; frame <= 60; ++frame) {
    worker.RunDue(frame / 60.0);
    queue->Drain();
  }
  EXPECT_EQ(delivered, 100);
  EXPECT_TRUE(onMain);
}

TEST_P(ServiceWorkerTest, AWorkerDestroyedWithJobsPendingDropsThem) {
  bool ran = false;
  {
    // The inner scope destroys the worker while its job, due at 5, is still waiting at time 1.
    // `ran` is declared outside so that it outlives the worker.
    ServiceWorker worker(GetParam());
    worker.Post(5, [&] { ran = true; });
    worker.RunDue(1);
  }
  EXPECT_FALSE(ran);
}

INSTANTIATE_TEST_SUITE_P(Modes, ServiceWorkerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Threaded") : std::string("Inline"); });

} // namespace
} // namespace tf
