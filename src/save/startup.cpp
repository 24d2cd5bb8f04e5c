/*
 * Opens the game's store by its fixed name through the recovering path.
 */
#include "save/startup.h"

#include "save/save_recovery.h"
#include "save/serialization_management.h"

namespace tf {

void OpenSaveStoreAtStartup() { OpenStoreRecovering(SerializationManagement::dataFile); }

} // namespace tf
