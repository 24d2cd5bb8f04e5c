#pragma once
// The executable's start-up step for the save store.

namespace tf {

/// Opens the store "Data1" in the data folder (Paths must be set), recovering from an unreadable
/// file (see OpenStoreRecovering), so the game starts in every case. The consent controller's
/// own SaveSystem::Initialize later does nothing.
void OpenSaveStoreAtStartup();

} // namespace tf
