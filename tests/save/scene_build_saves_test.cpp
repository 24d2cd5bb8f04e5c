// Saves asked for while a scene is built are written once, when the build ends, with what the
// last of them would have written.
#include "save/scene_build_saves.h"

#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "runtime/core/scene_table.h"
#include "runtime/core/storage_flush.h"
#include "save/save_test_support.h"

namespace tf::test {
namespace {

class SceneBuildSavesTest : public StoreTest {
protected:
  SceneBuildSavesTest() {
    Open();
    StorageFlush::SetHandler([this] { ++writes; });
  }
  ~SceneBuildSavesTest() override { StorageFlush::SetHandler({}); }
  int writes = 0;
};

TEST_F(SceneBuildSavesTest, ABuildThatSavesThreeTimesWritesTheStoreOnceWithItsLastValues) {
  SceneTable::AddScene("Scene Build Saves Test");
  int writesDuringTheBuild = -1;
  SceneTable::AddBuilder("Scene Build Saves Test", [&](Scene&) {
    for (int coins : {1, 2, 3}) {
      SaveSystem::SetInt("Coins", coins);
      SaveSystem::SaveToDisk();
    }
    writesDuringTheBuild = writes;
  });
  Engine engine(EngineConfig{.headless = true});
  HoldSavesWhileScenesBuild(engine);
  ASSERT_TRUE(engine.LoadSceneNow("Scene Build Saves Test"));
  EXPECT_EQ(writesDuringTheBuild, 0);
  EXPECT_EQ(writes, 1);
  SaveSystem::Unload();
  Open();
  EXPECT_EQ(SaveSystem::GetInt("Coins"), 3);

  SaveSystem::SetInt("Coins", 4);  // outside a build saves write at once
  SaveSystem::SaveToDisk();
  EXPECT_EQ(writes, 2);
}

} // namespace
} // namespace tf::test
