#pragma once
// `SaveStoreTest`: an engine test with an open, empty save store ("Data1") in a folder of its own.
#include <string>

#include "runtime/core/paths.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "support/engine_harness.h"
#include "support/scratch_dir.h"

namespace tf::test {

class SaveStoreTest : public EngineTest {
protected:
  explicit SaveStoreTest(const std::string& folderPrefix = "treadfire-level") : dir(folderPrefix) {
    Paths::SetDataDir(dir.path());
    SaveSystem::Unload();
    SaveSystem::Initialize(SerializationManagement::dataFile);
  }
  ~SaveStoreTest() override { SaveSystem::Unload(); }

  ScratchDir dir;
};

} // namespace tf::test
