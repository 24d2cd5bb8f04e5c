#pragma once
// The process-wide key/value save store. Keys are plain text; every value is text scrambled by
// Crypt before it is stored. Typed setters and getters turn numbers, booleans, vectors and
// colours into that text and back. The store is opened once (Initialize) and written whole to
// "<data folder>/<file>" by SaveToDisk, which callers invoke after changing values.
//
// A game run starts the store's writer (StartWriter): from then on SaveToDisk hands a snapshot of
// the store to it and returns at once, and the disk is written away from the frames (see
// save_writer.h); FlushSaves waits for it. Without a writer (tools, tests) SaveToDisk writes at once.
//
// Main thread only. Every use other than Initialize, Crypt and the parse functions needs an open
// store and throws SaveError otherwise.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/math/color.h"
#include "runtime/math/vec.h"
#include "save/data_state.h"
#include "save/save_writer.h"

namespace tf {

class SaveSystem {
public:
  SaveSystem() = delete;

  /// The one-byte constant that Crypt combines with the low byte of every UTF-16 code unit.
  static constexpr char16_t kCryptKey = 0x5A;

  /// Opens the store: reads "<data folder>/<fileName>" when it exists, else starts empty. Does
  /// nothing once a store is open (a later call with another name has no effect). A file that
  /// cannot be read throws SaveError and leaves the store closed (see OpenStoreRecovering).
  static void Initialize(std::string_view fileName);
  /// The save file: the data folder, then the file name set by Initialize.
  static std::filesystem::path GetPath();
  /// Reads the file at GetPath() into the store (throws SaveError when it cannot).
  static void Load();
  /// Writes the store to GetPath() (atomically, keeping the previous file as backup); does
  /// nothing when the store holds no pairs. A file that cannot be written (full disk, read-only
  /// folder) never throws into the caller: the store in memory stays as it is and authoritative,
  /// the failure is logged (with the file and the reason) once per run of failures, SaveFailure()
  /// holds the reason until a later save succeeds, and the file on disk is left whole. Throws
  /// SaveError only when no store is open.
  /// Without a writer: writes now and returns whether the store was written. With the writer
  /// running: hands a snapshot to it and returns at once, false while saves are failing (the
  /// failed snapshot is written again by the next save or FlushSaves).
  static bool SaveToDisk();
  /// SaveToDisk, then FlushSaves: for callers that need to know the store is on disk. Returns
  /// whether it is.
  static bool SaveNow();
  /// Why the last save failed, while saving fails (the save notice shows it); none otherwise.
  /// May be read while the writer writes.
  static std::optional<std::string> SaveFailure();

  /// Starts the writer (see save_writer.h; `delayPerWrite` is the slow-disk hook of tests and
  /// benchmarks). Snapshots still waiting in an earlier writer are written first.
  static void StartWriter(SaveWriter::Mode mode, std::chrono::milliseconds delayPerWrite = {});
  /// Waits until every save asked for is written (a failed one is tried once more; when it still
  /// fails, that is logged). True when the latest save is on disk. Without a writer: whether the
  /// last save succeeded. Safe also from the thread a phone's lifecycle events come on.
  static bool FlushSaves();
  /// FlushSaves, then ends the writer: later saves are written at once again.
  static void StopWriter();
  /// Once per frame, after it: the browser's writer writes the waiting snapshot here; saves that
  /// ended are made to last (StorageFlush).
  static void AfterFrame();
  static bool writerRunning();
  /// While held (the calls nest), SaveToDisk only notes that a save is wanted and returns as it
  /// would with the writer running; the last ReleaseSaves asks for one save if any was wanted.
  /// For steps that ask for several saves in a row with nothing in between to lose (a scene
  /// build: the level's set-up saves the stock of every attack one by one). FlushSaves, SaveNow
  /// and Unload still write at once what was wanted.
  static void HoldSaves();
  static void ReleaseSaves();

  static bool HasKey(std::string_view name);
  /// Sets the first pair with this key to Crypt(item), or appends (name, Crypt(item)).
  static void ReplaceItem(std::string_view name, std::string_view item);

  // Setters change only the memory copy; they ignore an empty name.
  static void SetString(std::string_view name, std::string_view value);
  static void SetInt(std::string_view name, int32_t value);
  static void SetFloat(std::string_view name, float value);
  static void SetBool(std::string_view name, bool value);
  static void SetVector2(std::string_view name, Vec2 value);
  static void SetVector3(std::string_view name, Vec3 value);
  static void SetColor(std::string_view name, Color value);

  // Getters give `defaultValue` for an empty name or an absent key.
  static std::string GetString(std::string_view name, std::string_view defaultValue = {});
  static int32_t GetInt(std::string_view name, int32_t defaultValue = 0);
  static float GetFloat(std::string_view name, float defaultValue = 0);
  static bool GetBool(std::string_view name, bool defaultValue = false);
  static Vec2 GetVector2(std::string_view name, Vec2 defaultValue = {});
  static Vec3 GetVector3(std::string_view name, Vec3 defaultValue = {});
  static Color GetColor(std::string_view name, Color defaultValue = Color::White());

  // Typed reads of the first pair with this key (default when absent): a value that does not
  // parse gives 0 (not the default); vectors and colours need exactly 2, 3 or 4 "|" parts.
  static int32_t iInt(std::string_view name, int32_t defaultValue);
  static float iFloat(std::string_view name, float defaultValue);
  static bool iBool(std::string_view name, bool defaultValue);
  static std::string iString(std::string_view name, std::string_view defaultValue);
  static Vec2 iVector2(std::string_view name, Vec2 defaultValue);
  static Vec3 iVector3(std::string_view name, Vec3 defaultValue);
  static Color iColor(std::string_view name, Color defaultValue);

  static int32_t intParse(std::string_view val);
  static float floatParse(std::string_view val);

  /// Every UTF-16 code unit of `text` with its low byte combined by exclusive-or with kCryptKey;
  /// its own inverse. Text and result are UTF-8.
  static std::string Crypt(std::string_view text);

  static const std::string& file();
  static bool loaded();
  /// The open store, or null before Initialize.
  static const DataState* data();

  /// Closes the store without writing it again (tests; tools that open another folder's store);
  /// saves asked for before are written first, and the writer ends.
  static void Unload();
  /// Opens an already-read store under `fileName` (recovery loads a backup this way).
  static void Adopt(std::string_view fileName, DataState state);
};

} // namespace tf
