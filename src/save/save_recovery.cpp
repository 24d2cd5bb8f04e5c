#include "save/save_recovery.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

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

/// A file that could not be opened or read says nothing about its contents: it is never moved
/// aside. A few tries ride out a passing fault; then the start stops with the reason.
[[noreturn]] void RefuseToStart(const SaveError& e) {
  Log::Error("[SaveGame] --> {}", e.what());
  throw SaveError(fmt::format("the save file cannot be opened, so the game does not start (nothing was changed; "
                              "fix the file's permissions or the disk and start again): {}",
                              e.what()),
                  SaveError::Kind::Access);
}

constexpr int kReadTries = 3;
constexpr auto kRetryPause = std::chrono::milliseconds(50);

/// Loads `file` with a few tries for errors of access; SaveError of Kind::Invalid passes through.
DataState LoadRetrying(const fs::path& file) {
  for (int attempt = 1;; ++attempt) {
    try {
      return SerializatorBinary::LoadBinary(file);
    } catch (const SaveError& e) {
      if (e.kind() != SaveError::Kind::Access) throw;
      if (attempt == kReadTries) RefuseToStart(e);
      std::this_thread::sleep_for(kRetryPause);
    }
  }
}

} // namespace

void OpenStoreRecovering(std::string_view fileName) {
  if (SaveSystem::loaded()) return;
  try {
    SaveSystem::Initialize(fileName);
    return;
  } catch (const SaveError& e) {
    if (e.kind() == SaveError::Kind::Access) {
      // Tried again, with the store opened from what the retry reads.
      SaveSystem::Adopt(fileName, LoadRetrying(SaveSystem::GetPath()));
      Log::Info("[SaveGame] --> Loading the save file: {}", SaveSystem::GetPath().string());
      return;
    }
    Log::Error("[SaveGame] --> The save file cannot be read: {}", e.what());
  } catch (const std::exception& e) {  // anything else: the game must start
    Log::Error("[SaveGame] --> The save file cannot be read: {}", e.what());
  }
  const fs::path file = SaveSystem::GetPath();
  KeepAside(file);

  const fs::path backup = BackupPathOf(file);
  std::error_code error;
  const bool backupThere = fs::exists(backup, error);
  if (error)
    RefuseToStart(SaveError(fmt::format("cannot look for the backup save file {}: {}", backup.string(), error.message()),
                            SaveError::Kind::Access));
  if (backupThere) {
    try {
      DataState state = LoadRetrying(backup);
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
    } catch (const SaveError& e) {
      if (e.kind() == SaveError::Kind::Access) throw;  // refused by LoadRetrying: leave it alone
      Log::Error("[SaveGame] --> The backup save file cannot be read either: {}", e.what());
      KeepAside(backup);
    } catch (const std::exception& e) {
      Log::Error("[SaveGame] --> The backup save file cannot be read either: {}", e.what());
      KeepAside(backup);
    }
  }
  Log::Info("[SaveGame] --> Starting with an empty save store: {}", file.string());
  SaveSystem::Adopt(fileName, DataState());
}

} // namespace tf
