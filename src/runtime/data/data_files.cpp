/*
 * Collects the .json files below a folder recursively, noting other regular files as problems.
 */
#include "runtime/data/data_files.h"

#include <algorithm>

namespace tf {

std::vector<std::filesystem::path> ListDataFiles(const std::filesystem::path& folder, DataProblems& problems) {
  namespace fs = std::filesystem;
  std::vector<fs::path> out;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return out;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    if (it->path().extension() == ".json") out.push_back(it->path());
    else problems.push_back({it->path().generic_string(), "", "expected a data file named *.json, got a file of another kind"});
  }
  // A failed walk ends the loop and is noted here; the files found before it are still returned.
  if (error) problems.push_back({folder.generic_string(), "", "expected a readable folder, got: " + error.message()});
  // Directory iteration has no specified order, and callers rely on this one for repeatable
  // messages.
  std::sort(out.begin(), out.end());
  return out;
}

} // namespace tf
