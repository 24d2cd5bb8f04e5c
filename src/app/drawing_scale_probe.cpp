/*
 * Lowers the drawing scale step by step until frames arrive on time. FrameInterval counts late
 * frames in windows, after a warm-up, and either settles, asks for one more window or calls
 * StepDown, which moves step_ along the descending list made by Steps. Once settled it goes on
 * with the longer watch window until the lowest step is reached.
 */
#include "app/drawing_scale_probe.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace tf {
namespace {
constexpr double kLadder[] = {3, 2, 1.5, 1};

// NaN, infinity and anything up to 1 become 1, which keeps every probed scale at 1 or more.
double UsableRatio(double ratio) { return std::isfinite(ratio) && ratio > 1 ? ratio : 1; }

// "3", "3 and 2", "3, 2 and 1.5".
std::string ListOf(const std::vector<double>& scales, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 == count ? " and " : ", ";
    text += fmt::format("{:g}", scales[i]);
  }
  return text;
}
} // namespace

DrawingScaleProbe::DrawingScaleProbe(double devicePixelRatio) : DrawingScaleProbe(devicePixelRatio, Judging{}) {}

DrawingScaleProbe::DrawingScaleProbe(double devicePixelRatio, Judging judging)
    : judging_(judging), ratio_(UsableRatio(devicePixelRatio)), steps_(Steps(devicePixelRatio)) {
  settled_ = steps_.size() == 1;  // nothing lower to step to
  warmUpLeft_ = judging_.warmUpFrames;
}

// A single step already stops FrameInterval from judging; `why` adds the reason to the report. The
// scale is used as given, without a lower limit.
DrawingScaleProbe DrawingScaleProbe::Fixed(double devicePixelRatio, double scale, std::string why) {
  DrawingScaleProbe probe;
  probe.ratio_ = UsableRatio(devicePixelRatio);
  probe.steps_ = {scale};
  probe.settled_ = true;
  probe.fixedWhy_ = std::move(why);
  return probe;
}

std::vector<double> DrawingScaleProbe::Steps(double devicePixelRatio) {
  const double ratio = UsableRatio(devicePixelRatio);
  std::vector<double> steps{ratio};
  // Strictly below, so the ratio is not listed twice: 2 gives 2, 1.5, 1 and 2.625 gives 2.625, 2,
  // 1.5, 1.
  for (double s : kLadder)
    if (s < ratio) steps.push_back(s);
  return steps;
}

std::optional<std::string> DrawingScaleProbe::FrameInterval(double ms) {
  if (!fixedWhy_.empty() || step_ + 1 == steps_.size()) return std::nullopt;  // nothing left to decide
  if (warmUpLeft_ > 0) {
    --warmUpLeft_;
    return std::nullopt;
  }
  ++measured_;
  if (!(ms <= judging_.lateMs)) ++late_;  // a NaN interval counts as late
  const int window = settled_ ? judging_.watchFrames : judging_.probeFrames;
  if (measured_ < window) return std::nullopt;
  // With the defaults, 120 * 0.035 = 4.2 allows 4 late frames while probing, and 300 * 0.10 allows
  // 30 while watching.
  const int allowed = int(std::floor(window * (settled_ ? judging_.watchLateShare : judging_.lateShare)));
  const int late = late_;
  measured_ = late_ = 0;
  if (late <= allowed) {
    if (settled_) return std::nullopt;
    settled_ = true;
    return Report();
  }
  // With 4 allowed, 5 to 12 late frames earn the second window and 13 step down at once.
  if (!settled_ && !judgedAgain_ && late <= judging_.narrowMiss * allowed) {
    judgedAgain_ = true;  // a busy moment, perhaps: one more window at this scale
    return std::nullopt;
  }
  StepDown();
  // The lowest step is not measured: there is nothing below it to go to.
  if (!settled_ && step_ + 1 == steps_.size()) settled_ = true;
  return settled_ ? std::optional<std::string>(Report()) : std::nullopt;
}

// Needs a lower step to exist, or scale() would read past the list; FrameInterval returns early on
// the last one.
void DrawingScaleProbe::StepDown() {
  ++step_;
  judgedAgain_ = false;
  SceneChanged();
}

// Leaves judgedAgain_ alone, so a new scene does not grant this step another second window.
void DrawingScaleProbe::SceneChanged() {
  warmUpLeft_ = judging_.warmUpFrames;
  measured_ = late_ = 0;
}

std::string DrawingScaleProbe::Report() const {
  if (!fixedWhy_.empty()) return fmt::format("Drawing scale {:g} (device pixel ratio {:g}, {})", scale(), ratio_, fixedWhy_);
  if (step_ == 0)
    return steps_.size() == 1 ? fmt::format("Drawing scale {:g} (device pixel ratio {:g})", scale(), ratio_)
                              : fmt::format("Drawing scale {:g} (device pixel ratio {:g}, 60 fps held)", scale(), ratio_);
  // The steps before step_ are the ones given up: at step 2 from ratio 3 the list reads "3 and 2".
  return fmt::format("Drawing scale {:g} (device pixel ratio {:g}: {} dropped below 60 fps)", scale(), ratio_,
                     ListOf(steps_, step_));
}

} // namespace tf
