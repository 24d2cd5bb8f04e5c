#pragma once
// A frame of the game taken down (runtime/render/frame_recording.h), stored as a JSON file and
// built again as a scene of plain drawing objects: the same sprites, triangles and UI commands in
// the same order, under the same camera, with nothing of the game behind them. bench_render draws
// the busiest frame of the game this way (bench/scenes/busiest_frame.json, made by the
// capture_busiest_frame tool; docs/performance.md).
//
//   nlohmann::json j = RecordedFrameJson(recording);
//   std::optional<FrameRecording> frame = ReadRecordedFrame(path, error);
//   int missing = BuildRecordedFrame(*frame);   // into the current engine's active scene
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // the names only; the .cpp files that build or read values include json.hpp

#include "runtime/render/frame_recording.h"
#include "runtime/render/renderer.h"

namespace tf {

nlohmann::json RecordedFrameJson(const FrameRecording& frame);
/// The frame stored in `path`, or nothing with `error` set ("FILE: what was expected").
std::optional<FrameRecording> ReadRecordedFrame(const std::filesystem::path& path, std::string& error);

/// Creates the frame's camera and one drawing object per group (the sorting layer, order and z
/// of the renderer it came from), plus one that records the UI's commands every frame. Sprites
/// are found in Assets by name; returns how many draws named a sprite that is not there (skipped).
int BuildRecordedFrame(const FrameRecording& frame);

/// One renderer's recorded draws, drawn again every frame.
class RecordedDraws final : public Renderer {
  TF_COMPONENT(RecordedDraws)
public:
  struct SpriteDraw {
    std::shared_ptr<const SpriteImage> sprite;
    Affine2 toWorld;
    Color color;
    BlendMode mode;
  };
  struct TriangleDraw {
    MeshVertex v[3];
    std::shared_ptr<const SpriteImage> texture;
    BlendMode mode;
  };
  std::vector<SpriteDraw> sprites;
  std::vector<TriangleDraw> triangles;

  void Draw(const DrawContext& context) override;
};

} // namespace tf
