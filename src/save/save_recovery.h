#pragma once
// Opening the store when the game starts, whatever state the save file is in.
#include <string_view>

namespace tf {

/// Opens the store like SaveSystem::Initialize(fileName). A file that was read and is not a valid
/// save is logged with its path and the reason and moved aside under a new name (its bytes kept,
/// never deleted or overwritten); then the backup is loaded if it reads (and written back as the
/// save file), else the store starts empty. A file (save or backup) that cannot be opened or read
/// at all is tried a few times and then throws SaveError (Kind::Access) with the reason: it is
/// never renamed, and the game must not start over it from nothing. Does nothing when a store is
/// already open.
void OpenStoreRecovering(std::string_view fileName);

} // namespace tf
