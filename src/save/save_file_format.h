#pragma once
// The save file: one DataState graph in MS-NRBF, byte for byte as .NET's BinaryFormatter writes
// DataState { List<SaveData> items } with SaveData { string Key; string Value; }:
//   header, library, DataState (id 1) -> List`1 (id 3: _items, _size, _version) -> SaveData[]
//   (id 4, its length the list's capacity, unused slots as null runs) -> SaveData objects (ids 5..)
//   whose strings follow inline, a repeated text as a reference to its first copy; message end.
// Reading accepts any valid stream of that shape, whatever the library and type names.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "save/data_state.h"

namespace tf {

/// Files above this size are refused before they are read, and stores that would encode larger
/// are refused before they are written (a save holds a few dozen short pairs).
constexpr size_t kMaxSaveFileBytes = size_t(1) << 20;

/// The assembly and class names recorded in the file.
struct SaveTypeNames {
  std::string library = "Treadfire, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  std::string dataState = "DataState";
  std::string saveData = "SaveData";
};

std::vector<uint8_t> EncodeSaveFile(const DataState& state, const SaveTypeNames& names = {});

/// Throws SaveError saying what was expected where (a byte offset for faults of the stream, the
/// object and member for a graph of another shape).
DataState DecodeSaveFile(std::span<const uint8_t> bytes);

} // namespace tf
