#pragma once
// The game's service controllers on a headless engine with platform services of their own and an
// open, empty save store in the same fresh folder.
#include "runtime/services/services_test.h"
#include "save/save_system.h"
#include "save/serialization_management.h"

namespace tf::test {

class ServiceControllersTest : public ServicesTest {
protected:
  ServiceControllersTest() { OpenStore(); }
  ~ServiceControllersTest() override { SaveSystem::Unload(); }

  void OpenStore() {
    Paths::SetDataDir(dir.path());
    SaveSystem::Unload();
    SaveSystem::Initialize(SerializationManagement::dataFile);
  }
  /// The store as the next start finds it on disk.
  void ReopenStore() {
    SaveSystem::Unload();
    SaveSystem::Initialize(SerializationManagement::dataFile);
  }
  std::optional<std::string> Stored(const char* key) {
    if (!SaveSystem::HasKey(key)) return std::nullopt;
    return SaveSystem::GetString(key);
  }
  std::string ActiveScene() { return engine.activeScene().name(); }
};

} // namespace tf::test
