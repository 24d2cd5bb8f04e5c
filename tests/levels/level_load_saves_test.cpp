// Loading a level writes the save store once: its set-up saves the stock of every attack, the
// coins and the counters one by one, and those saves are held until the scene is built.
#include <gtest/gtest.h>

#include "levels/level_run.h"
#include "levels/level_run_fixture.h"
#include "runtime/core/storage_flush.h"
#include "save/serializator_binary.h"

namespace tf::test {
namespace {

TEST_F(LevelRunTest, LoadingALevelWritesTheStoreOnceWithEverythingItsSetUpSaved) {
  ScratchDir data;
  LevelRun run(7, data.path());
  const std::string scene = PrepareLevelRun({.level = 0});
  int writes = 0;
  StorageFlush::SetHandler([&] { ++writes; });  // asked for by every write of the store
  const bool loaded = run.engine().LoadSceneNow(scene);
  StorageFlush::SetHandler({});
  ASSERT_TRUE(loaded);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(SerializatorBinary::LoadBinary(data.path() / SerializationManagement::dataFile), *SaveSystem::data())
      << "the one write holds what the set-up saved";
}

} // namespace
} // namespace tf::test
