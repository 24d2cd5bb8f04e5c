#pragma once
// The per-level table scripts/balance hands to the plot: a CSV with a header line and the columns
// level, boss, attempts_median, attempts_max, win_rate, coins_median, coins_min, coins_max.
#include <filesystem>
#include <string>
#include <vector>

struct LevelRow {
  int level = 0;  // absolute, 0-based
  bool boss = false;
  double attemptsMedian = 0, attemptsMax = 0;
  double winRate = 0;  // 0..1
  double coinsMedian = 0, coinsMin = 0, coinsMax = 0;
};

/// The rows of `file`; throws std::runtime_error "FILE:LINE: expected ..." on a bad line.
std::vector<LevelRow> ReadBalanceCsv(const std::filesystem::path& file);
