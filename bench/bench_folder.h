#pragma once
// `BenchFolder`: a scratch folder for a benchmark's files (a run's data folder, a store, data files).
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tf::bench {

/// A fresh, empty folder under the system's temporary folder ("treadfire-bench-XXXXXX"), removed
/// with its contents when this goes. Throws when none can be made, rather than hand back a folder
/// whose contents are not its own to remove.
class BenchFolder {
public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "treadfire-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

} // namespace tf::bench
