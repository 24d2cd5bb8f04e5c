// Flushing written files to lasting storage: one flush at a time, requests during a flush served
// by one more, failures logged and retried with a growing delay.
#include "runtime/core/storage_flush.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/collected_log.h"

namespace tf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A platform whose flushes end only when the test says so.
class FlushQueueTest : public ::testing::Test, protected CollectedLog {
protected:
  int begun = 0;
  std::vector<double> retries;  // delays asked for, in order
  FlushQueue queue{[this] { ++begun; }, [this](double seconds) { retries.push_back(seconds); }};
};

TEST_F(FlushQueueTest, RequestsDuringAFlushAreServedByOneMoreFlushAfterIt) {
  queue.Request();
  EXPECT_EQ(begun, 1);
  queue.Request();
  queue.Request();
  EXPECT_EQ(begun, 1) << "never two flushes at once";
  EXPECT_TRUE(queue.pending());
  queue.Finished(true, "");
  EXPECT_EQ(begun, 2) << "what was written during the first flush is flushed by a second";
  queue.Finished(true, "");
  EXPECT_EQ(begun, 2);
  EXPECT_FALSE(queue.running());
  EXPECT_TRUE(errors.empty());
}

TEST_F(FlushQueueTest, AFailedFlushIsLoggedAndRetriedWithADelayThatDoublesUpToItsCap) {
  queue.Request();
  for (int i = 0; i < 7; ++i) {
    queue.Finished(false, "quota exceeded");
    EXPECT_EQ(begun, i + 1) << "no flush before the retry is due";
    queue.RetryDue();
    EXPECT_EQ(begun, i + 2);
  }
  EXPECT_THAT(retries, ElementsAre(1, 2, 4, 8, 16, 30, 30));
  ASSERT_EQ(errors.size(), 7u);
  EXPECT_THAT(errors[0], HasSubstr("quota exceeded"));
  EXPECT_THAT(errors[0], HasSubstr("trying again in 1 s"));
  queue.Finished(true, "");
  EXPECT_EQ(queue.failures(), 0);
  queue.Request();
  queue.Finished(false, "again");
  EXPECT_EQ(retries.back(), 1) << "a success starts the delays over";
}

TEST_F(FlushQueueTest, RequestsWhileARetryWaitsAreFlushedByTheRetry) {
  queue.Request();
  queue.Finished(false, "busy");
  queue.Request();
  queue.Request();
  EXPECT_EQ(begun, 1);
  queue.RetryDue();
  EXPECT_EQ(begun, 2);
  queue.Finished(true, "");
  EXPECT_EQ(begun, 2) << "the retry already held every earlier write";
  queue.RetryDue();  // a stray late timer does nothing
  EXPECT_EQ(begun, 2);
}

TEST(StorageFlush, FilesWrittenCallsTheInstalledHandlerAndIsHarmlessWithoutOne) {
  StorageFlush::FilesWritten();
  int calls = 0;
  StorageFlush::SetHandler([&] { ++calls; });
  StorageFlush::FilesWritten();
  StorageFlush::SetHandler({});
  StorageFlush::FilesWritten();
  EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace tf::test
