#include "replay/replay_recorder.h"

#include <fmt/core.h>

#include "replay/state_hash.h"
#include "runtime/core/engine.h"
#include "runtime/input/input.h"

namespace tf {

ReplayRecorder::ReplayRecorder(Replay start, std::filesystem::path file) : replay_(std::move(start)), file_(std::move(file)) {
  replay_.frames = 0;
  replay_.frameTimes.clear();
  replay_.events.clear();
  replay_.viewports.clear();
  replay_.timeScales.clear();
  replay_.returnsToFront.clear();
  replay_.checkpoints.clear();
  // The input system from the first frame on, in the recording and in its playback alike.
  Input::Get();
}

float ReplayRecorder::BeforeFrame(Engine& engine, float seconds) {
  const long frame = ++replay_.frames;
  // Equal times in a row share one entry: 0.5, 0.5, 0.25 becomes {2, 0.5} and {1, 0.25}.
  if (replay_.frameTimes.empty() || replay_.frameTimes.back().seconds != seconds) replay_.frameTimes.push_back({0, seconds});
  ++replay_.frameTimes.back().count;
  // A playback starts from the default viewport and the scale the set-up left.
  const Viewport& viewport = Input::viewport();
  // The conditional yields a temporary copy that the reference keeps alive, so growing the list
  // below cannot leave it dangling.
  const Viewport& last = replay_.viewports.empty() ? Viewport{} : replay_.viewports.back().viewport;
  if (viewport != last) replay_.viewports.push_back({frame, viewport});
  // Only changes made between frames count, as the scale was sampled after the previous frame;
  // frame 1 has no such sample.
  if (frame > 1 && engine.timeScale() != scaleAfterLastFrame_) replay_.timeScales.push_back({frame, engine.timeScale()});
  if (returnedToFront_) replay_.returnsToFront.push_back(frame);
  returnedToFront_ = false;
  return seconds;
}

void ReplayRecorder::AfterFrame(Engine& engine) {
  const long frame = replay_.frames;
  for (const InputEvent& e : Input::FrameEvents()) replay_.events.push_back({frame, e});
  scaleAfterLastFrame_ = engine.timeScale();
  if (frame % kCheckpointFrames == 0) replay_.checkpoints.push_back({frame, Summarize(CaptureGameState(engine))});
}

bool ReplayRecorder::Finish(Engine& engine, std::string& error) {
  // A run that ended before its first frame has no state to check: its playback would refuse the
  // file, so none is written, and the run says why.
  if (replay_.frames == 0) {
    error = fmt::format("the run ended before its first frame, so there is nothing to replay; {} was not written", file_.string());
    return false;
  }
  if (replay_.checkpoints.empty() || replay_.checkpoints.back().frame != replay_.frames)
    replay_.checkpoints.push_back({replay_.frames, Summarize(CaptureGameState(engine))});
  return SaveReplay(replay_, file_, error);
}

} // namespace tf
