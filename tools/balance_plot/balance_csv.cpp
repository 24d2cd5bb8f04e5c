/*
 * Turns the balance table into LevelRow records line by line, and stops with an exception at the
 * first bad field or column count.
 */
#include "balance_csv.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

std::vector<LevelRow> ReadBalanceCsv(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
  std::vector<LevelRow> rows;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Skipped lines are counted too, so the number in an error message matches the line in the
    // file.
    if (++number == 1 || line.empty()) continue;  // the header
    std::vector<double> v;
    std::stringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) {
      try {
        size_t used = 0;
        v.push_back(std::stod(field, &used));
        // stod stops at the first character it cannot use: "12x" gives 12 with used at 2, not 3.
        // Throwing here lets the handler below add the file and line.
        if (used != field.size()) throw std::invalid_argument(field);
      } catch (const std::exception&) {
        throw std::runtime_error(fmt::format("{}:{}: expected a number, not \"{}\"", file.string(), number, field));
      }
    }
    if (v.size() != 8)
      throw std::runtime_error(fmt::format("{}:{}: expected 8 columns, found {}", file.string(), number, v.size()));
    rows.push_back({int(v[0]), v[1] != 0, v[2], v[3], v[4], v[5], v[6], v[7]});
  }
  return rows;
}
