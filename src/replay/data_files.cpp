/*
 * Copies the data folder's files into memory, writes such a copy out to a folder, and reduces the
 * assets folder to one number for comparison. Capture and write share the rule of IsPlainFileName,
 * so each name stays directly inside its folder.
 */
#include "replay/data_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "replay/replay_file.h"

namespace tf {
namespace {

constexpr uintmax_t kMaxCarriedFile = uintmax_t(4) << 20;

bool ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The error-code overloads do not throw. A failed `file_size` returns the largest uintmax_t, so
// such a file counts as too large and is left out.
bool Carried(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error) || entry.file_size(error) > kMaxCarriedFile) return false;
  const std::string name = entry.path().filename().string();
  const std::string ext = entry.path().extension().string();
  return IsPlainFileName(name) && name != "treadfire.log" && ext != ".png" && ext != ".replay";
}

} // namespace

DataFiles CaptureDataFiles(const std::filesystem::path& dir) {
  DataFiles files;
  std::error_code error;
  // When the folder cannot be opened the iterator equals the end, and the result is an empty map.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (!Carried(entry)) continue;
    std::vector<uint8_t> bytes;
    if (ReadBytes(entry.path(), bytes)) files[entry.path().filename().string()] = std::move(bytes);
  }
  return files;
}

bool WriteDataFiles(const std::filesystem::path& dir, const DataFiles& files, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = fmt::format("{}: cannot be made: {}", dir.string(), ec.message());
    return false;
  }
  for (const auto& [name, bytes] : files) {
    if (!IsPlainFileName(name)) {
      error = fmt::format("\"{}\" is not a plain file name", name);
      return false;
    }
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so the test below also sees a write that fails late.
    out.close();
    if (!out) {
      error = fmt::format("{}: cannot be written", (dir / name).string());
      return false;
    }
  }
  return true;
}

std::string AssetsDigest(const std::filesystem::path& assetsDir) {
  std::vector<std::filesystem::path> paths;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assetsDir, error))
    if (entry.is_regular_file(error)) paths.push_back(entry.path());
  // Directory iteration has no fixed order; without the sort the same files could give different
  // digests.
  std::sort(paths.begin(), paths.end());
  // 64-bit FNV-1a: each byte is xored in, then multiplied.
  uint64_t h = 0xcbf29ce484222325ULL;
  auto add = [&h](uint8_t b) { h = (h ^ b) * 0x100000001b3ULL; };
  std::vector<uint8_t> bytes;
  for (const auto& path : paths) {
    for (char c : path.lexically_relative(assetsDir).generic_string()) add(uint8_t(c));
    // The zero bytes mark where a path and its content end, so "ab" with "c" differs from "a" with
    // "bc".
    add(0);
    if (ReadBytes(path, bytes))
      for (uint8_t b : bytes) add(b);
    add(0);
  }
  return fmt::format("{:016x}", h);
}

} // namespace tf
