#include "save/save_system.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/core/plain_file_name.h"
#include "runtime/core/storage_flush.h"
#include "runtime/core/paths.h"
#include "save/save_error.h"
#include "save/serializator_binary.h"
#include "save/utf8.h"
#include "save/value_text.h"

namespace tf {
namespace {

struct StoreState {
  std::string file;
  bool loaded = false;
  std::optional<DataState> data;
  std::unique_ptr<SaveWriter> writer;  // while a game run saves in the background
  int holds = 0;                       // HoldSaves calls not yet released
  bool heldSave = false;               // a save was asked for while held
};

StoreState& Store() {
  static StoreState state;
  return state;
}

/// Why the last write failed; none once one succeeds. Written by whichever thread writes.
class FailureStatus {
public:
  /// Records a failure; true when it is the first of a run of them.
  bool Failed(std::string reason) {
    std::lock_guard lock(mutex_);
    const bool first = !reason_;
    reason_ = std::move(reason);
    return first;
  }
  /// Records a success; true when saves failed before it.
  bool Succeeded() {
    std::lock_guard lock(mutex_);
    const bool recovered = reason_.has_value();
    reason_.reset();
    return recovered;
  }
  std::optional<std::string> reason() const {
    std::lock_guard lock(mutex_);
    return reason_;
  }

private:
  mutable std::mutex mutex_;
  std::optional<std::string> reason_;
};

FailureStatus& Failure() {
  static FailureStatus status;
  return status;
}

/// One write of the store, with its log lines and failure record: the same for a save written at
/// once and for the writer's snapshots (on its thread). Never throws.
bool WriteStore(const DataState& data, const std::filesystem::path& path) {
  try {
    SerializatorBinary::SaveBinary(data, path);
  } catch (const std::exception& e) {  // SaveError, or a filesystem error on the way
    // The game goes on with the store in memory; each later save tries again. Logged once per
    // run of failures, not at every coin.
    if (Failure().Failed(e.what()))
      Log::Error("[SaveGame] --> Cannot save the game to {}: {} (playing on; the next save tries again)", path.string(),
                 e.what());
    return false;
  }
  if (Failure().Succeeded()) Log::Info("[SaveGame] --> Saving works again: {}", path.string());
  Log::Info("[SaveGame] --> Save game data: {}", path.string());
  return true;
}

/// Makes the writer's finished writes last (in the browser: to the page's storage); main thread.
void CollectWrites(SaveWriter& writer) {
  if (writer.TakeWrites() > 0) StorageFlush::FilesWritten();
}

DataState& OpenData() {
  StoreState& s = Store();
  if (!s.data) throw SaveError("the save store is used before SaveSystem::Initialize opened it");
  return *s.data;
}

/// The unscrambled text of the first pair with this key, or nullopt when there is none. A null
/// value (only in files written elsewhere) reads as empty text.
std::optional<std::string> PlainValue(std::string_view name) {
  const SaveData* item = OpenData().Find(name);
  if (!item) return std::nullopt;
  return SaveSystem::Crypt(item->Value.value_or(std::string()));
}

/// Exactly N "|"-separated float parts, or nullopt.
template <size_t N> std::optional<std::array<float, N>> FloatParts(std::string_view name) {
  const auto text = PlainValue(name);
  if (!text) return std::nullopt;
  const auto parts = value_text::SplitParts(*text);
  if (parts.size() != N) return std::nullopt;
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = value_text::ParseFloat(parts[i]);
  return out;
}

/// A plain file name: the store lives directly in the data folder.
void CheckFileName(std::string_view fileName) {
  if (!IsPlainFileName(fileName))
    throw SaveError(fmt::format("save file name '{}' is not {}", fileName, kPlainFileNameRule));
}

/// The save held back by HoldSaves, asked for now (FlushSaves and Unload promise it on disk).
void SaveHeldSave() {
  StoreState& s = Store();
  if (!s.heldSave || !s.data) return;
  const int holds = std::exchange(s.holds, 0);
  SaveSystem::SaveToDisk();
  s.holds = holds;
}

} // namespace

void SaveSystem::Initialize(std::string_view fileName) {
  StoreState& s = Store();
  if (s.loaded) return;
  CheckFileName(fileName);
  s.file = std::string(fileName);
  std::error_code error;
  const bool exists = std::filesystem::exists(GetPath(), error);
  if (error)
    throw SaveError(fmt::format("cannot look for the save file {}: {}", GetPath().string(), error.message()),
                    SaveError::Kind::Access);
  if (exists)
    Load();
  else
    s.data = DataState();
  s.loaded = true;
}

std::filesystem::path SaveSystem::GetPath() { return Paths::DataDir() / Store().file; }

void SaveSystem::Load() {
  const std::filesystem::path path = GetPath();
  Store().data = SerializatorBinary::LoadBinary(path);
  Log::Info("[SaveGame] --> Loading the save file: {}", path.string());
}

bool SaveSystem::SaveToDisk() {
  const DataState& data = OpenData();
  if (data.items().empty()) return true;
  StoreState& s = Store();
  if (s.holds > 0) {
    s.heldSave = true;
    return !Failure().reason();
  }
  s.heldSave = false;
  if (s.writer) {
    s.writer->Request(data, GetPath());
    CollectWrites(*s.writer);
    return !Failure().reason();
  }
  if (!WriteStore(data, GetPath())) return false;
  StorageFlush::FilesWritten();  // in the browser: to the page's persistent storage
  return true;
}

bool SaveSystem::SaveNow() {
  SaveToDisk();
  return FlushSaves();
}

std::optional<std::string> SaveSystem::SaveFailure() { return Failure().reason(); }

void SaveSystem::StartWriter(SaveWriter::Mode mode, std::chrono::milliseconds delayPerWrite) {
  StopWriter();
  Store().writer = std::make_unique<SaveWriter>(
      SaveWriter::Options{.mode = mode, .write = WriteStore, .delayPerWrite = delayPerWrite});
}

void SaveSystem::HoldSaves() { ++Store().holds; }

void SaveSystem::ReleaseSaves() {
  StoreState& s = Store();
  if (s.holds == 0 || --s.holds > 0) return;
  SaveHeldSave();
}

bool SaveSystem::FlushSaves() {
  SaveHeldSave();
  StoreState& s = Store();
  if (!s.writer) return !Failure().reason();
  const bool ok = s.writer->Flush();
  CollectWrites(*s.writer);
  if (!ok)
    Log::Error("[SaveGame] --> The latest save is not on disk: {}: {}", GetPath().string(),
               Failure().reason().value_or("unknown reason"));
  return ok;
}

void SaveSystem::StopWriter() {
  StoreState& s = Store();
  if (!s.writer) return;
  FlushSaves();
  s.writer.reset();
}

void SaveSystem::AfterFrame() {
  StoreState& s = Store();
  if (!s.writer) return;
  s.writer->AfterFrame();
  CollectWrites(*s.writer);
}

bool SaveSystem::writerRunning() { return Store().writer != nullptr; }

bool SaveSystem::HasKey(std::string_view name) {
  const DataState& data = OpenData();
  return !name.empty() && data.Find(name) != nullptr;
}

void SaveSystem::ReplaceItem(std::string_view name, std::string_view item) { OpenData().Put(name, Crypt(item)); }

void SaveSystem::SetString(std::string_view name, std::string_view value) {
  if (!name.empty()) ReplaceItem(name, value);
}
void SaveSystem::SetInt(std::string_view name, int32_t value) { SetString(name, value_text::IntText(value)); }
void SaveSystem::SetFloat(std::string_view name, float value) { SetString(name, value_text::FloatText(value)); }
void SaveSystem::SetBool(std::string_view name, bool value) { SetString(name, value ? "1" : "0"); }
void SaveSystem::SetVector2(std::string_view name, Vec2 v) { SetString(name, value_text::FloatsText({v.x, v.y})); }
void SaveSystem::SetVector3(std::string_view name, Vec3 v) {
  SetString(name, value_text::FloatsText({v.x, v.y, v.z}));
}
void SaveSystem::SetColor(std::string_view name, Color c) {
  SetString(name, value_text::FloatsText({c.r, c.g, c.b, c.a}));
}

std::string SaveSystem::GetString(std::string_view name, std::string_view defaultValue) {
  OpenData();
  return name.empty() ? std::string(defaultValue) : iString(name, defaultValue);
}
int32_t SaveSystem::GetInt(std::string_view name, int32_t defaultValue) {
  OpenData();
  return name.empty() ? defaultValue : iInt(name, defaultValue);
}
float SaveSystem::GetFloat(std::string_view name, float defaultValue) {
  OpenData();
  return name.empty() ? defaultValue : iFloat(name, defaultValue);
}
bool SaveSystem::GetBool(std::string_view name, bool defaultValue) {
  OpenData();
  return name.empty() ? defaultValue : iBool(name, defaultValue);
}
Vec2 SaveSystem::GetVector2(std::string_view name, Vec2 defaultValue) {
  OpenData();
  return name.empty() ? defaultValue : iVector2(name, defaultValue);
}
Vec3 SaveSystem::GetVector3(std::string_view name, Vec3 defaultValue) {
  OpenData();
  return name.empty() ? defaultValue : iVector3(name, defaultValue);
}
Color SaveSystem::GetColor(std::string_view name, Color defaultValue) {
  OpenData();
  return name.empty() ? defaultValue : iColor(name, defaultValue);
}

int32_t SaveSystem::iInt(std::string_view name, int32_t defaultValue) {
  const auto text = PlainValue(name);
  return text ? intParse(*text) : defaultValue;
}
float SaveSystem::iFloat(std::string_view name, float defaultValue) {
  const auto text = PlainValue(name);
  return text ? floatParse(*text) : defaultValue;
}
bool SaveSystem::iBool(std::string_view name, bool defaultValue) {
  const auto text = PlainValue(name);
  return text ? *text == "1" : defaultValue;
}
std::string SaveSystem::iString(std::string_view name, std::string_view defaultValue) {
  return PlainValue(name).value_or(std::string(defaultValue));
}
Vec2 SaveSystem::iVector2(std::string_view name, Vec2 defaultValue) {
  const auto p = FloatParts<2>(name);
  return p ? Vec2((*p)[0], (*p)[1]) : defaultValue;
}
Vec3 SaveSystem::iVector3(std::string_view name, Vec3 defaultValue) {
  const auto p = FloatParts<3>(name);
  return p ? Vec3((*p)[0], (*p)[1], (*p)[2]) : defaultValue;
}
Color SaveSystem::iColor(std::string_view name, Color defaultValue) {
  const auto p = FloatParts<4>(name);
  return p ? Color((*p)[0], (*p)[1], (*p)[2], (*p)[3]) : defaultValue;
}

int32_t SaveSystem::intParse(std::string_view val) { return value_text::ParseInt(val); }
float SaveSystem::floatParse(std::string_view val) { return value_text::ParseFloat(val); }

std::string SaveSystem::Crypt(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const auto byte = uint8_t(text[pos]);
    if (byte < 0x80) {  // one code unit below 0x80 stays below it
      out += char(byte ^ kCryptKey);
      ++pos;
      continue;
    }
    const char32_t c = DecodeUtf8At(text, pos);
    if (c < 0x10000) {
      // Only the low byte changes, so a character never becomes a surrogate.
      AppendUtf8(out, c ^ kCryptKey);
      continue;
    }
    // A surrogate pair: each half keeps its high byte, so the pair stays a pair.
    const char32_t high = (0xD800 + ((c - 0x10000) >> 10)) ^ kCryptKey;
    const char32_t low = (0xDC00 + ((c - 0x10000) & 0x3FF)) ^ kCryptKey;
    AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
  }
  return out;
}

const std::string& SaveSystem::file() { return Store().file; }
bool SaveSystem::loaded() { return Store().loaded; }
const DataState* SaveSystem::data() {
  const StoreState& s = Store();
  return s.data ? &*s.data : nullptr;
}

void SaveSystem::Unload() {
  SaveHeldSave();
  StopWriter();
  Store() = StoreState();
  Failure().Succeeded();
}

void SaveSystem::Adopt(std::string_view fileName, DataState state) {
  CheckFileName(fileName);
  StoreState& s = Store();
  s.file = std::string(fileName);
  s.data = std::move(state);
  s.loaded = true;
}

} // namespace tf
