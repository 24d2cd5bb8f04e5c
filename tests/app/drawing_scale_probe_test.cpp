// The browser's drawing scale: the device pixel ratio where frames hold 60 a second, else the highest
// lower step that does, never below 1; a lasting drop later steps down once more. Each new scene starts
// the judging again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/drawing_scale_probe.h"

namespace tf::test {
namespace {

constexpr double kOnTime = 1000.0 / 60.0;
constexpr double kMissed = 2 * kOnTime;

struct StepsCase {
  double ratio;
  std::vector<double> steps;
};

class DrawingScaleSteps : public ::testing::TestWithParam<StepsCase> {};

TEST_P(DrawingScaleSteps, StartAtTheRatioAndNeverGoBelowOne) {
  EXPECT_EQ(DrawingScaleProbe::Steps(GetParam().ratio), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Ratios, DrawingScaleSteps,
                         ::testing::Values(StepsCase{3, {3, 2, 1.5, 1}}, StepsCase{4, {4, 3, 2, 1.5, 1}},
                                           StepsCase{2.625, {2.625, 2, 1.5, 1}}, StepsCase{2, {2, 1.5, 1}},
                                           StepsCase{1.25, {1.25, 1}}, StepsCase{1, {1}}, StepsCase{0.5, {1}},
                                           StepsCase{std::nan(""), {1}}));

/// Runs `frames` frames whose interval depends on the scale drawn at (and the frame's number);
/// returns the log lines.
std::vector<std::string> Feed(DrawingScaleProbe& probe, int frames, const std::function<double(double, int)>& interval) {
  std::vector<std::string> lines;
  for (int i = 0; i < frames; ++i)
    if (auto line = probe.FrameInterval(interval(probe.scale(), i))) lines.push_back(*line);
  return lines;
}

TEST(DrawingScaleProbe, KeepsTheRatioWhereFramesHold) {
  DrawingScaleProbe probe(3);
  EXPECT_FALSE(probe.settled());
  auto lines = Feed(probe, 2000, [](double, int) { return kOnTime; });
  EXPECT_TRUE(probe.settled());
  EXPECT_EQ(probe.scale(), 3);
  EXPECT_EQ(lines, std::vector<std::string>{"Drawing scale 3 (device pixel ratio 3, 60 fps held)"});
}

TEST(DrawingScaleProbe, StepsDownToTheHighestScaleThatHolds) {
  DrawingScaleProbe probe(3);
  auto lines = Feed(probe, 2000, [](double scale, int) { return scale > 1.5 ? kMissed : kOnTime; });
  EXPECT_EQ(probe.scale(), 1.5);
  EXPECT_EQ(lines, std::vector<std::string>{"Drawing scale 1.5 (device pixel ratio 3: 3 and 2 dropped below 60 fps)"});
}

TEST(DrawingScaleProbe, EndsAtOneWhenNothingHolds) {
  DrawingScaleProbe probe(3);
  auto lines = Feed(probe, 2000, [](double, int) { return kMissed; });
  EXPECT_EQ(probe.scale(), 1);
  EXPECT_EQ(lines, std::vector<std::string>{"Drawing scale 1 (device pixel ratio 3: 3, 2 and 1.5 dropped below 60 fps)"});
}

struct WindowsCase {
  std::vector<int> late;  // late frames in each window judged at the first step, in turn
  double scale;           // where the probe is after them
};

class DrawingScaleWindows : public ::testing::TestWithParam<WindowsCase> {};

// The warm-up's frames are slow (a canvas just reallocated) and do not count; then each window has
// its late frames first. At most 4 of 120 late holds; a narrow miss (up to 12) is judged once more.
TEST_P(DrawingScaleWindows, HoldOrStepDown) {
  const DrawingScaleProbe::Judging judging;
  ASSERT_EQ(int(judging.probeFrames * judging.lateShare), 4);
  DrawingScaleProbe probe(2, judging);
  Feed(probe, judging.warmUpFrames, [](double, int) { return 250.0; });
  for (int late : GetParam().late)
    Feed(probe, judging.probeFrames, [&](double, int i) { return i < late ? 120.0 : kOnTime; });
  EXPECT_EQ(probe.scale(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(LateFrames, DrawingScaleWindows,
                         ::testing::Values(WindowsCase{{4}, 2},           // few enough: held
                                           WindowsCase{{90}, 1.5},        // a wide miss steps down at once
                                           WindowsCase{{13}, 1.5},        // just past a narrow miss
                                           WindowsCase{{12, 0}, 2},       // a narrow miss, then held
                                           WindowsCase{{5, 5}, 1.5}));    // two narrow misses

TEST(DrawingScaleProbe, ANewSceneStartsTheWindowAgain) {
  const DrawingScaleProbe::Judging judging;
  DrawingScaleProbe probe(3, judging);
  // A scene loading frame after frame, then the next scene, which keeps up.
  Feed(probe, judging.warmUpFrames + judging.probeFrames - 1, [](double, int) { return 80.0; });
  probe.SceneChanged();
  auto lines = Feed(probe, judging.warmUpFrames + judging.probeFrames, [](double, int) { return kOnTime; });
  EXPECT_EQ(probe.scale(), 3);
  EXPECT_EQ(lines, std::vector<std::string>{"Drawing scale 3 (device pixel ratio 3, 60 fps held)"});
}

TEST(DrawingScaleProbe, SettledItStepsDownOnALastingDropOnly) {
  DrawingScaleProbe probe(3);
  int dropFrom = 1000000;
  // Every other frame is late from `dropFrom` on; a one-off hitch of a few frames before that.
  auto device = [&](double scale, int i) {
    if (i == 500 || i == 501 || i == 502) return 300.0;
    return scale == 3 && i >= dropFrom && i % 2 == 0 ? kMissed : kOnTime;
  };
  auto lines = Feed(probe, 1500, device);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(probe.scale(), 3);  // the hitch did not count
  dropFrom = 0;
  lines = Feed(probe, 2000, [&](double scale, int i) { return device(scale, i + 2000); });
  EXPECT_EQ(probe.scale(), 2);
  EXPECT_EQ(lines, std::vector<std::string>{"Drawing scale 2 (device pixel ratio 3: 3 dropped below 60 fps)"});
}

TEST(DrawingScaleProbe, ARatioOfOneHasNothingToProbe) {
  DrawingScaleProbe probe(1);
  EXPECT_TRUE(probe.settled());
  EXPECT_TRUE(Feed(probe, 500, [](double, int) { return kMissed; }).empty());
  EXPECT_EQ(probe.scale(), 1);
  EXPECT_EQ(probe.Report(), "Drawing scale 1 (device pixel ratio 1)");
}

TEST(DrawingScaleProbe, AFixedScaleNeverChanges) {
  DrawingScaleProbe probe = DrawingScaleProbe::Fixed(3, 2, "set by the page's address");
  EXPECT_TRUE(probe.settled());
  EXPECT_TRUE(Feed(probe, 2000, [](double, int) { return kMissed; }).empty());
  EXPECT_EQ(probe.scale(), 2);
  EXPECT_EQ(probe.Report(), "Drawing scale 2 (device pixel ratio 3, set by the page's address)");
}

} // namespace
} // namespace tf::test
