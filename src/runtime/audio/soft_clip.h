#pragma once
// The one limiter of the audio layer: exact below a knee, then a smooth shoulder that approaches
// but never reaches 1. Used on the mixer's output and on synthesized clips.
#include <cmath>

namespace tf {

inline constexpr float kSoftClipKnee = 0.5f;

inline float SoftClip(float x) {
  float magnitude = std::fabs(x);
  if (magnitude <= kSoftClipKnee) return x;
  // headroom · u / (1 + u): slope 1 at the knee, so the curve joins the straight part without a
  // kink, and far cheaper than tanh (the audio callback runs it on every sample above the knee).
  constexpr float headroom = 1 - kSoftClipKnee;
  float u = (magnitude - kSoftClipKnee) / headroom;
  float shaped = kSoftClipKnee + headroom * u / (1 + u);
  return x < 0 ? -shaped : shaped;
}

} // namespace tf
