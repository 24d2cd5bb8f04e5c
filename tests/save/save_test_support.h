#pragma once
// Helpers of the save-store tests (tests/save and tests/app): temporary folders, the reference
// files (tests/save/reference), a store opened in a fresh folder, and .NET's own reader and writer
// (tests/save/dotnet, compiled by the build).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "save/save_system.h"
#include "support/build_paths.h"
#include "support/collected_log.h"
#include "support/scratch_dir.h"

namespace tf::test {

namespace fs = std::filesystem;

/// A fresh folder of the save tests ("treadfire-save-XXXXXX"), removed with its contents at the end.
class TempDir : public ScratchDir {
public:
  TempDir() : ScratchDir("treadfire-save") {}
};

inline std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

/// The reference files: NAME.bin written by .NET from NAME.json (tests/save/reference/README.md).
inline fs::path ReferenceDir() { return SourceDir() / "tests" / "save" / "reference"; }

/// The bytes of a file the test cannot do without. A missing or empty file is an exception with
/// its path (the test fails with that message) rather than an empty buffer the test would index.
inline std::vector<uint8_t> ReadInputFile(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error) throw std::runtime_error("test input " + file.string() + " cannot be read: " + error.message());
  if (size == 0) throw std::runtime_error("test input " + file.string() + " is empty");
  return ReadBytes(file);
}

/// The bytes of reference file NAME.bin.
inline std::vector<uint8_t> ReferenceBytes(const std::string& name) { return ReadInputFile(ReferenceDir() / (name + ".bin")); }

using Pair = std::pair<std::optional<std::string>, std::optional<std::string>>;
using Pairs = std::vector<Pair>;

/// [[key, value], ...] with null for a null string.
inline Pairs PairsFromJson(const nlohmann::json& json) {
  Pairs pairs;
  for (const auto& p : json) {
    auto text = [](const nlohmann::json& j) -> std::optional<std::string> {
      if (j.is_null()) return std::nullopt;
      return j.get<std::string>();
    };
    pairs.emplace_back(text(p.at(0)), text(p.at(1)));
  }
  return pairs;
}

inline Pairs PairsFromJsonFile(const fs::path& file) {
  const auto bytes = ReadInputFile(file);
  return PairsFromJson(nlohmann::json::parse(bytes.begin(), bytes.end()));
}

/// The pairs of reference file NAME.json.
inline Pairs ReferencePairs(const std::string& name) { return PairsFromJsonFile(ReferenceDir() / (name + ".json")); }

inline Pairs PairsOf(const DataState& state) {
  Pairs pairs;
  for (const SaveData& item : state.items()) pairs.emplace_back(item.Key, item.Value);
  return pairs;
}

inline DataState StateOf(const Pairs& pairs) {
  DataState state;
  for (const auto& [key, value] : pairs) {
    SaveData item;
    item.Key = key;
    item.Value = value;
    state.AddItem(item);
  }
  return state;
}

/// Single-quoted for /bin/sh.
inline std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

/// The .NET save-file program the build compiled (empty when Mono was not found at configure time).
inline fs::path DotNetTool() { return DotNetToolPath(); }

/// True when the .NET program can run here. When it cannot and TREADFIRE_REQUIRE_DOTNET=1 is set
/// (CI), the test fails instead of skipping.
inline bool DotNetAvailable() {
  return !DotNetTool().empty() && fs::exists(DotNetTool()) && !MonoPath().empty() && fs::exists(MonoPath());
}
#define TF_REQUIRE_DOTNET_OR_SKIP()                                                               \
  do {                                                                                            \
    if (!::tf::test::DotNetAvailable()) {                                                         \
      const char* required = std::getenv("TREADFIRE_REQUIRE_DOTNET");                             \
      if (required && std::string(required) == "1")                                              \
        FAIL() << "the .NET save-file program was not built: mono or mcs is missing (scripts/setup)"; \
      GTEST_SKIP() << "mono is not installed; the .NET interoperability check is skipped";        \
    }                                                                                             \
  } while (0)

struct DotNetResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

/// Runs the .NET program with `words` (see tests/save/dotnet/save_file_dotnet.cs) and collects what
/// it prints.
inline DotNetResult RunDotNet(const std::vector<std::string>& words) {
  TempDir scratch;
  const fs::path outFile = scratch / "out.json", errFile = scratch / "err.txt";
  std::string command = ShellQuoted(MonoPath().string());
  // Appended piece by piece: `" " + std::string` trips g++ 12's -Wrestrict in optimized builds.
  command.append(" ").append(ShellQuoted(DotNetTool().string()));
  for (const std::string& w : words) command.append(" ").append(ShellQuoted(w));
  command.append(" >").append(ShellQuoted(outFile.string())).append(" 2>").append(ShellQuoted(errFile.string()));
  const int status = std::system(command.c_str());
  DotNetResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto out = ReadBytes(outFile), err = ReadBytes(errFile);
  result.out.assign(out.begin(), out.end());
  result.err.assign(err.begin(), err.end());
  return result;
}

/// .NET's BinaryFormatter reading `file`.
inline DotNetResult DotNetDump(const fs::path& file) { return RunDotNet({"read", file.string()}); }

/// The pairs .NET reads from `file`; fails the test when it cannot.
inline Pairs DotNetPairs(const fs::path& file) {
  const DotNetResult r = DotNetDump(file);
  EXPECT_EQ(r.exitCode, 0) << ".NET reading " << file << ": " << r.err;
  if (r.exitCode != 0) return {};
  return PairsFromJson(nlohmann::json::parse(r.out));
}

/// A store opened on a fresh, empty data folder; log lines collected instead of printed.
class StoreTest : public ::testing::Test, protected CollectedLog {
protected:
  StoreTest() {
    Paths::SetDataDir(dir.path());
    SaveSystem::Unload();
  }
  ~StoreTest() override { SaveSystem::Unload(); }
  void Open() { SaveSystem::Initialize("Data1"); }
  fs::path SaveFile() const { return dir / "Data1"; }
  /// Every file name in the data folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
};

} // namespace tf::test
