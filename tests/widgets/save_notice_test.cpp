// The save notice: shown in every scene while saving fails, gone once a save succeeds.
#include "widgets/save_notice.h"

#include <filesystem>

#include "runtime/core/engine.h"
#include "runtime/core/paths.h"
#include "save/save_system.h"
#include "save/save_test_support.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

// Makes saving fail on purpose in a temporary data folder, then checks that the notice's label
// follows the outcome of the latest save, also across a scene change.
class SaveNoticeTest : public EngineTest {
protected:
  SaveNoticeTest() {
    Paths::SetDataDir(dir.path());
    SaveSystem::Unload();
    SaveSystem::Initialize("Data1");
    SaveSystem::SetInt("Gold", 1);
    InstallSaveNotice(engine);
  }
  // The destructor body runs before `dir` is destroyed, so the save system is unloaded while its
  // folder object still exists.
  ~SaveNoticeTest() override { SaveSystem::Unload(); }
  GameObject* Label() {
    for (GameObject* root : engine.activeScene().roots())
      if (root->name() == "Save Notice") return &root->transform().GetChild(0)->gameObject();
    return nullptr;
  }
  TempDir dir;
};

TEST_F(SaveNoticeTest, ShownWhileSavingFailsInEveryScene) {
  engine.LoadSceneNow("Main Menu");
  Step(2);
  ASSERT_NE(Label(), nullptr);
  EXPECT_FALSE(Label()->shown());
  // A folder with something in it takes the name Data1.tmp, so the next save fails until the
  // folder is removed.
  fs::create_directories(dir / "Data1.tmp" / "in the way");
  SaveSystem::SaveToDisk();
  Step(2);
  EXPECT_TRUE(Label()->shown());
  engine.LoadSceneNow("Level Selector");
  Step(2);
  ASSERT_NE(Label(), nullptr);
  EXPECT_TRUE(Label()->shown()) << "a new scene shows it too";
  fs::remove_all(dir / "Data1.tmp");
  SaveSystem::SaveToDisk();
  Step(2);
  EXPECT_FALSE(Label()->shown());
}

} // namespace
} // namespace tf::test
