#pragma once
// Opening the store when the game starts, whatever state the save file is in.
#include <string_view>

namespace tf {

/// Opens the store like SaveSystem::Initialize(fileName), but never fails: a file that cannot
/// be read is logged with its path and the reason and moved aside under a new name (its bytes
/// kept, never deleted or overwritten); then the backup is loaded if it reads (and written back
/// as the save file), else the store starts empty. Does nothing when a store is already open.
void OpenStoreRecovering(std::string_view fileName);

} // namespace tf
