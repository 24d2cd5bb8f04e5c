#pragma once
// Writes a DataState to a save file and reads it back (the format: save_file_format.h; the
// crash-safe replacement: save_file_io.h).
#include <filesystem>

#include "save/data_state.h"

namespace tf {

class SerializatorBinary {
public:
  SerializatorBinary() = delete;

  /// Replaces the file at `dataPath` with `state`, keeping the previous file as its backup.
  /// Throws SaveError (the store would exceed kMaxSaveFileBytes, or the file cannot be written).
  static void SaveBinary(const DataState& state, const std::filesystem::path& dataPath);
  /// Reads the existing file at `dataPath`. Throws SaveError naming the file and the reason when
  /// it cannot be read or is not a save store.
  static DataState LoadBinary(const std::filesystem::path& dataPath);
};

} // namespace tf
