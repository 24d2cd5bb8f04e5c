#pragma once
// Picks the browser's drawing scale: canvas pixels per CSS pixel. A phone's screen has several device
// pixels per CSS pixel (its device pixel ratio, 3 on many phones); drawn at CSS pixels the picture is
// upscaled and looks soft, drawn at device pixels it is sharp but costs the ratio squared in pixels.
//
// The probe starts at the device pixel ratio and watches the frame intervals. When a window of frames
// does not hold 60 frames a second (a narrow miss: two windows running) it steps down (the ratio,
// then 3, 2, 1.5 and 1, those below the ratio), never below 1. After it has settled it keeps watching longer windows while the game runs,
// and steps down again if frames drop there (a level draws more than the menus). It never steps up.
//
// Pure logic: the caller feeds it the time between frames and applies scale() whenever it changes
// (during probing it changes without a log line; the line comes once the probe has settled).
#include <optional>
#include <string>
#include <vector>

namespace tf {

class DrawingScaleProbe {
public:
  /// How a window of frames is judged. A frame is late when its interval exceeds `lateMs` (a 60 Hz
  /// frame is 16.7 ms; 20.8 ms is that plus a quarter, above the timer's jitter, below a missed
  /// refresh at 33 ms). A window holds 60 fps when at most `lateShare` of its intervals are late.
  struct Judging {
    int warmUpFrames = 30;      // ignored after each change (the canvas is reallocated, glyphs redrawn)
    int probeFrames = 120;      // the window while probing (2 s at 60 fps)
    int watchFrames = 300;      // the window while watching after settling (5 s)
    double lateMs = 1000.0 / 60.0 * 1.25;
    double lateShare = 0.035;   // probing: 4 of 120, a scene load or two may fall in the window
    double narrowMiss = 3;      // probing: up to this many times the allowed late frames is a narrow
                                // miss (a busy moment of the machine), judged once more before stepping down
    double watchLateShare = 0.10;  // watching: only a lasting drop steps down (a load is a few frames)
  };

  /// Probes from `devicePixelRatio` (a ratio below 1, or not a number, counts as 1).
  explicit DrawingScaleProbe(double devicePixelRatio);
  DrawingScaleProbe(double devicePixelRatio, Judging judging);
  /// Fixed at `scale` (the page's address asked for it, or the picture is drawn in software): settled
  /// at once, never changes. `why` ends the log line ("set by the page's address").
  static DrawingScaleProbe Fixed(double devicePixelRatio, double scale, std::string why);

  /// The scales tried in order for a device pixel ratio: the ratio, then 3, 2, 1.5 and 1 below it.
  static std::vector<double> Steps(double devicePixelRatio);

  /// The scale to draw at now.
  double scale() const { return steps_[step_]; }
  double devicePixelRatio() const { return ratio_; }
  bool settled() const { return settled_; }

  /// One frame's interval in milliseconds. Returns the log line when the probe has just settled, or
  /// stepped down after settling, else nothing.
  std::optional<std::string> FrameInterval(double ms);

  /// A new scene is up: its load was a hitch and it draws differently, so the window in progress
  /// starts again after a warm-up.
  void SceneChanged();

  /// The log line for the current state: "Drawing scale 3 (device pixel ratio 3, 60 fps held)",
  /// "Drawing scale 1.5 (device pixel ratio 3: 3 and 2 dropped below 60 fps)".
  std::string Report() const;

private:
  DrawingScaleProbe() = default;
  void StepDown();

  Judging judging_;
  double ratio_ = 1;
  std::vector<double> steps_{1.0};
  std::size_t step_ = 0;
  bool settled_ = false;
  std::string fixedWhy_;     // non-empty: fixed, never probed
  int warmUpLeft_ = 0;
  int measured_ = 0;         // intervals in the current window
  int late_ = 0;             // late intervals in the current window
  bool judgedAgain_ = false; // this step's narrow miss has had its second window
};

} // namespace tf
