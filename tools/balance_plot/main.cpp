// balance_plot CSV OUT.png [TITLE] [MAX_ATTEMPTS]: the difficulty curve of scripts/balance as a
// picture. Top: the attempts each level needed (median bar, the worst seed as a thin bar above it,
// boss stages in their own colour, the profile's highest median allowed as a dashed line). Bottom: the coins at the entry
// of each level (median line, the range of the seeds as a band). Exit 1 with a message on error.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "balance_csv.h"
#include "chart.h"
#include "runtime/render/png_file.h"

using tf::Color;

namespace {

// Reads a table of results per level and paints two panels, one above the other, into a single
// picture that is saved as PNG. Attempts and Coins each set up a Panel with its own pixel range
// and scale, draw the axes, and then lay the data over them, so the order of calls decides what
// covers what. Both take horizontal positions from SlotX, which keeps a level at the same x in
// each panel. Errors thrown on the way end in main's catch block.
constexpr int kWidth = 1400, kHeight = 920;
constexpr float kLeft = 90, kRight = kWidth - 30;
constexpr int kLevels = 40;

const Color kInk(0.15f, 0.15f, 0.18f), kGrid(0.88f, 0.88f, 0.9f), kLevelBar(0.27f, 0.51f, 0.71f),
    kBossBar(0.85f, 0.45f, 0.15f), kWorst(0.72f, 0.76f, 0.82f), kLimit(0.8f, 0.1f, 0.1f), kCoins(0.2f, 0.55f, 0.25f),
    kCoinBand(0.78f, 0.9f, 0.78f);

// The centre of a level's slot. The 1280 pixels between kLeft and kRight make 40 slots of 32, so
// level 0 is at x = 106 and level 39 at x = 1354.
float SlotX(int level) { return kLeft + (kRight - kLeft) * (float(level) + 0.5f) / kLevels; }
float SlotWidth() { return (kRight - kLeft) / kLevels; }

/// A round step for about `ticks` intervals up to `top`.
double NiceStep(double top, int ticks) {
  // At least 1, because the logarithm below needs a positive number even when there are no coins.
  const double raw = std::max(top, 1.0) / ticks;
  // The power of ten at or below the raw step. For a top of 1200 and 5 ticks, raw is 240 and power
  // 100; 100 and 200 are too small, so the step is 250.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  // By the choice of power, raw is less than ten times it, so the loop normally returns; this
  // covers rounding in the logarithm.
  return 10 * power;
}

struct Panel {
  float top, bottom;
  double max;
  // Pixels grow downwards, so 0 lies at `bottom` and max at `top`. max must not be 0, and values
  // above it are not clamped but land above the panel.
  float Y(double v) const { return bottom - float(v / max) * (bottom - top); }
};

void Axes(Chart& c, const Panel& p, double step, const std::string& label, bool thousands) {
  // The small tolerance keeps the topmost grid line when repeated adding of a fractional step ends
  // slightly above max.
  for (double v = 0; v <= p.max + 1e-9; v += step) {
    c.Rect(kLeft, p.Y(v), kRight, p.Y(v) + 1, kGrid);
    const std::string text = thousands && v >= 1000 ? fmt::format("{:g}k", v / 1000) : fmt::format("{:g}", v);
    c.Text(text, kLeft - 8, p.Y(v) - 9, 15, kInk, Chart::Align::Right);
  }
  c.Rect(kLeft, p.top, kLeft + 2, p.bottom, kInk);
  c.Rect(kLeft, p.bottom, kRight, p.bottom + 2, kInk);
  c.VerticalText(label, 24, (p.top + p.bottom) / 2, 17, kInk);
  for (int level = 0; level < kLevels; ++level) {
    // Levels count from 0 inside and from 1 on the axis, so the labels read 1, 5, 10 and so on to
    // 40.
    const bool labelled = level == 0 || (level + 1) % 5 == 0;
    c.Rect(SlotX(level), p.bottom + 2, SlotX(level) + 1, p.bottom + (labelled ? 8 : 5), kInk);
    if (labelled) c.Text(fmt::format("{}", level + 1), SlotX(level), p.bottom + 10, 14, kInk, Chart::Align::Center);
  }
}

void Legend(Chart& c, float x, float y, const std::vector<std::pair<Color, std::string>>& items) {
  for (const auto& [color, text] : items) {
    c.Rect(x, y + 3, x + 14, y + 17, color);
    // Moves past the colour box and its gap (20), the text's measured width and a space of 24, so
    // entries of different length don't overlap.
    x += 20 + float(c.Text(text, x + 20, y, 15, kInk)) + 24;
  }
}

// `medianLimit` 0: the profile has no such limit, and no line is drawn.
void Attempts(Chart& c, const std::vector<LevelRow>& rows, int maxAttempts, double medianLimit) {
  // One unit more than maxAttempts, since that value stands for a level never won: with 10
  // attempts the scale runs to 11.
  const Panel p{80, 420, double(maxAttempts + 1)};
  Axes(c, p, 1, "attempts to win the level", false);
  const float w = SlotWidth() * 0.62f;
  for (const LevelRow& r : rows) {
    if (r.level < 0 || r.level >= kLevels) continue;
    const float x = SlotX(r.level);
    // A third as wide as the median bar, and drawn only where the worst seed needed more than the
    // median.
    if (r.attemptsMax > r.attemptsMedian) c.Rect(x - w / 6, p.Y(r.attemptsMax), x + w / 6, p.Y(r.attemptsMedian), kWorst);
    c.Rect(x - w / 2, p.Y(r.attemptsMedian), x + w / 2, p.bottom, r.boss ? kBossBar : kLevelBar);
  }
  if (medianLimit > 0) c.DashedHLine(kLeft, kRight, p.Y(medianLimit), 8, kLimit);
  c.Text(fmt::format("{} = never won within {}", maxAttempts + 1, maxAttempts), kRight, p.top - 24, 14, kInk,
         Chart::Align::Right);
  std::vector<std::pair<Color, std::string>> keys{
      {kLevelBar, "median, level"}, {kBossBar, "median, boss stage"}, {kWorst, "worst seed"}};
  if (medianLimit > 0) keys.push_back({kLimit, fmt::format("highest median allowed ({:g})", medianLimit)});
  Legend(c, kLeft + 10, p.top - 26, keys);
}

void Coins(Chart& c, const std::vector<LevelRow>& rows) {
  double top = 0;
  for (const LevelRow& r : rows) top = std::max(top, r.coinsMax);
  const double step = NiceStep(top, 5);
  // The top is rounded up to a whole step: 1200 with a step of 250 gives 1250. If all coins are 0
  // the rounding gives 0, and using at least one step keeps Y from dividing by it.
  const Panel p{510, 860, std::max(step, std::ceil(top / step) * step)};
  Axes(c, p, step, "coins at entry", true);
  const float w = SlotWidth() * 0.5f;
  for (const LevelRow& r : rows)
    if (r.level >= 0 && r.level < kLevels)
      c.Rect(SlotX(r.level) - w / 2, p.Y(r.coinsMax), SlotX(r.level) + w / 2, p.Y(r.coinsMin), kCoinBand);
  // Drawn after the bands so that the median stays visible on them. Starting at 1 means a single
  // row gets no line, only its square.
  for (size_t i = 1; i < rows.size(); ++i)
    c.Line(SlotX(rows[i - 1].level), p.Y(rows[i - 1].coinsMedian), SlotX(rows[i].level), p.Y(rows[i].coinsMedian), 2.5f,
           kCoins);
  for (const LevelRow& r : rows) c.Rect(SlotX(r.level) - 3, p.Y(r.coinsMedian) - 3, SlotX(r.level) + 3, p.Y(r.coinsMedian) + 3, kCoins);
  Legend(c, kLeft + 10, p.top - 26, {{kCoins, "median"}, {kCoinBand, "lowest to highest seed"}});
  c.Text("level", (kLeft + kRight) / 2, p.bottom + 30, 16, kInk, Chart::Align::Center);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 6) {
    std::fprintf(stderr, "usage: balance_plot CSV OUT.png [TITLE] [MAX_ATTEMPTS] [MEDIAN_LIMIT (0: none)]\n");
    // Wrong usage exits with 2, apart from the 1 for a failure while running.
    return 2;
  }
  try {
    const std::vector<LevelRow> rows = ReadBalanceCsv(argv[1]);
    // At least 1, so the scale never shrinks to nothing. A text that is no number makes stoi
    // throw, which ends in the catch block.
    const int maxAttempts = argc > 4 ? std::max(1, std::stoi(argv[4])) : 10;
    const double medianLimit = argc > 5 ? std::stod(argv[5]) : 0;
    Chart chart(kWidth, kHeight, Color(1, 1, 1));
    chart.Text(argc > 3 ? argv[3] : "Difficulty curve", kWidth / 2.0f, 12, 22, kInk, Chart::Align::Center);
    Attempts(chart, rows, maxAttempts, medianLimit);
    Coins(chart, rows);
    std::string error;
    // WritePng reports failure by its return value; throwing sends it through the same message and
    // exit code as the other errors.
    if (!tf::WritePng(chart.image(), argv[2], &error)) throw std::runtime_error(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "balance_plot: %s\n", e.what());
    return 1;
  }
  return 0;
}
