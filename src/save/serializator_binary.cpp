/*
 * Moves a store between memory and a save file, leaving the byte layout to the format functions
 * and the disk work to the file helpers. Both directions use the same size limit.
 */
#include "save/serializator_binary.h"

#include <fmt/format.h>

#include "save/save_error.h"
#include "save/save_file_format.h"
#include "save/save_file_io.h"

namespace tf {

void SerializatorBinary::SaveBinary(const DataState& state, const std::filesystem::path& dataPath) {
  // Encoding and the size check come before the replacement, so a failure in either leaves the
  // existing file untouched.
  const std::vector<uint8_t> bytes = EncodeSaveFile(state);
  // The reader refuses larger files; writing one would turn a good store into an unreadable one.
  if (bytes.size() > kMaxSaveFileBytes)
    throw SaveError(fmt::format("{}: the store would take {} bytes, more than a save file may hold ({} bytes)",
                                dataPath.string(), bytes.size(), kMaxSaveFileBytes));
  ReplaceFileAtomically(dataPath, bytes);
}

DataState SerializatorBinary::LoadBinary(const std::filesystem::path& dataPath) {
  const std::vector<uint8_t> bytes = ReadFileBounded(dataPath, kMaxSaveFileBytes);
  // The decoder is given only bytes, so the path is added here; the error kind is passed on
  // unchanged for callers that tell failures apart.
  try {
    return DecodeSaveFile(bytes);
  } catch (const SaveError& e) {
    throw SaveError(fmt::format("{}: {}", dataPath.string(), e.what()), e.kind());
  }
}

} // namespace tf
