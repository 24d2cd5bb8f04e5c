#pragma once
// The data folder's files a replay carries: the save and the services' files (consent, leaderboard,
// settings…) as they were when the run started, so that the replay starts from the same state.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tf {

using DataFiles = std::map<std::string, std::vector<uint8_t>>;

/// The plain files directly in `dir` (none when it does not exist), except the log and pictures
/// and files over 4 MiB. Read before the run opens anything, so a save written later (or by a
/// writer thread) is not half-read.
DataFiles CaptureDataFiles(const std::filesystem::path& dir);
/// Writes each file into `dir` (created if needed). False with `error` set at the first failure.
bool WriteDataFiles(const std::filesystem::path& dir, const DataFiles& files, std::string& error);
/// A digest of every file under the assets folder (paths and bytes, in path order), hexadecimal:
/// a replay of other game data is expected to desync, and its message says so.
std::string AssetsDigest(const std::filesystem::path& assetsDir);

} // namespace tf
