// A level run saving through the writer thread, on a slow disk, plays and saves exactly as one
// whose saves are written at once: the same run, and the same file at the end, which is the store.
#include <chrono>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levels/level_run_fixture.h"
#include "save/background_saving.h"
#include "save/serializator_binary.h"

namespace tf::test {
namespace {

TEST_F(LevelRunTest, ARunSavingInTheBackgroundPlaysAndSavesAsOneSavingAtOnce) {
  const LevelRunOptions options{.level = 0, .bot = true, .endWhenOver = true};
  nlohmann::ordered_json atOnce, background;
  DataState savedAtOnce, savedInBackground;
  {
    ScratchDir data;
    {
      LevelRun run(7, data.path());
      atOnce = run.Run(options, 150 * 60).ToJson();
    }
    savedAtOnce = SerializatorBinary::LoadBinary(data.path() / SerializationManagement::dataFile);
  }
  {
    ScratchDir data;
    {
      LevelRun run(7, data.path());
      InstallBackgroundSaving(run.engine(), std::chrono::milliseconds(5));
      background = run.Run(options, 150 * 60).ToJson();
      ASSERT_TRUE(SaveSystem::FlushSaves());
      EXPECT_EQ(SerializatorBinary::LoadBinary(data.path() / SerializationManagement::dataFile), *SaveSystem::data())
          << "once the game waited for the writer, the file is the store";
    }
    savedInBackground = SerializatorBinary::LoadBinary(data.path() / SerializationManagement::dataFile);
  }
  EXPECT_EQ(atOnce["result"], "won");
  EXPECT_EQ(background, atOnce);
  EXPECT_GT(savedAtOnce.items().size(), 0u);
  EXPECT_EQ(savedInBackground, savedAtOnce);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace tf::test
