#include "menus/consent_pass_through.h"

#include <string>

#include "runtime/core/engine.h"
#include "save/save_system.h"
#include "save/serialization_management.h"

namespace tf {

TF_REGISTER_COMPONENT(ConsentPassThrough)

void ConsentPassThrough::Start() {
  // Opening an already open store does nothing (the executable opens it at start-up).
  SaveSystem::Initialize(std::string(SerializationManagement::dataFile));
  SerializationManagement::LoadMainMenuScene();
}

} // namespace tf
