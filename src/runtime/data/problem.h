#pragma once
// One problem found in a data file, printed as one line: `FILE: JSON-PATH: what was expected`.
#include <string>
#include <vector>

namespace tf {

struct DataProblem {
  std::string file;     // as shown to the user: "assets/templates/enemy_light.json"
  std::string path;     // JSON pointer of the value ("/components/Enemy/maxSpeed"); empty: the whole file
  std::string message;  // "expected a number, got \"fast\""

  std::string Line() const { return file + ": " + (path.empty() ? "/" : path) + ": " + message; }
};

using DataProblems = std::vector<DataProblem>;

} // namespace tf
