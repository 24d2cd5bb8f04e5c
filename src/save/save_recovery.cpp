#include "save/save_recovery.h"

#include <filesystem>

#include "runtime/core/log.h"
#include "save/save_error.h"
#include "save/save_file_io.h"
#include "save/save_system.h"
#include "save/serializator_binary.h"

namespace tf {
namespace fs = std::filesystem;

namespace {

/// Moves an unreadable file out of the way, logging where its bytes went.
void KeepAside(const fs::path& file) {
  try {
    Log::Error("[SaveGame] --> Kept the unreadable file {} as {}", file.string(), MoveAside(file).string());
  } catch (const SaveError& e) {
    Log::Error("[SaveGame] --> {}", e.what());
  }
}

} // namespace

void OpenStoreRecovering(std::string_view fileName) {
  if (SaveSystem::loaded()) return;
  try {
    SaveSystem::Initialize(fileName);
    return;
  } catch (const std::exception& e) {  // SaveError, or anything else: the game must start
    Log::Error("[SaveGame] --> The save file cannot be read: {}", e.what());
  }
  const fs::path file = SaveSystem::GetPath();
  KeepAside(file);

  const fs::path backup = BackupPathOf(file);
  std::error_code error;
  if (fs::exists(backup, error)) {
    try {
      DataState state = SerializatorBinary::LoadBinary(backup);
      Log::Info("[SaveGame] --> Loading the backup save file: {}", backup.string());
      SaveSystem::Adopt(fileName, std::move(state));
      // Written back at once, so the next start finds it even if the game never saves (unless
      // the unreadable file could not be moved: writing would push it over the good backup).
      try {
        std::error_code missing;
        if (!fs::exists(file, missing) && !missing) SaveSystem::SaveToDisk();
      } catch (const std::exception& e) {
        Log::Error("[SaveGame] --> Cannot restore the backup as the save file: {}", e.what());
      }
      return;
    } catch (const std::exception& e) {
      Log::Error("[SaveGame] --> The backup save file cannot be read either: {}", e.what());
      KeepAside(backup);
    }
  }
  Log::Info("[SaveGame] --> Starting with an empty save store: {}", file.string());
  SaveSystem::Adopt(fileName, DataState());
}

} // namespace tf
