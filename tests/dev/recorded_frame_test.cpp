// A frame taken down, stored and built again draws the same picture, pixel for pixel; a frame
// drawn in bands is the frame drawn on one thread.
#include <fstream>
#include <nlohmann/json.hpp>

#include "dev/recorded_frame.h"
#include "runtime/core/assets.h"
#include "dev/sandbox_scene.h"
#include "runtime/render/frame_recording.h"
#include "runtime/render/raster.h"
#include "runtime/render/raster_queue.h"
#include "runtime/render/render_fixture.h"
#include "support/scratch_dir.h"

namespace tf::test {
namespace {

TEST_F(RenderTest, ARecordedFrameStoredAndBuiltAgainDrawsTheSamePicture) {
  RegisterSandboxScene();
  ASSERT_TRUE(engine.LoadSceneNow("Sandbox"));
  Step(45);
  FrameRecording recording;
  renderer->recording = &recording;
  Step();
  renderer->recording = nullptr;
  const std::vector<uint32_t> picture = renderer->frame().pixels;
  EXPECT_GT(recording.SpriteCount(), 100u) << "sprites and particles";
  EXPECT_GT(recording.TriangleCount(), 100u) << "the water mesh";
  EXPECT_FALSE(recording.canvas.empty()) << "the UI";

  ScratchDir dir;
  const std::filesystem::path file = dir.path() / "frame.json";
  std::ofstream(file) << RecordedFrameJson(recording).dump();
  std::string error;
  std::optional<FrameRecording> read = ReadRecordedFrame(file, error);
  ASSERT_TRUE(read) << error;

  Engine again(EngineConfig{.headless = true, .seed = 2});
  RenderSystem* r = again.Add(std::make_unique<RenderSystem>(read->width, read->height));
  EXPECT_EQ(BuildRecordedFrame(*read), 0) << "every sprite named is known";
  again.Frame(1.0f / 60.0f);
  EXPECT_EQ(r->frame().pixels, picture);
}

TEST(RecordedFrame, AFileOfAnotherShapeIsRefusedWithItsName) {
  ScratchDir dir;
  const std::filesystem::path file = dir.path() / "broken.json";
  std::ofstream(file) << R"({"size": [540, 1080], "camera": {}})";
  std::string error;
  EXPECT_FALSE(ReadRecordedFrame(file, error));
  EXPECT_NE(error.find("broken.json: expected a recorded frame"), std::string::npos) << error;
  EXPECT_FALSE(ReadRecordedFrame(dir.path() / "absent.json", error));
  EXPECT_NE(error.find("absent.json: expected a readable file"), std::string::npos) << error;
}

// Bands of rows drawn side by side give the picture of one band, with and without the shortcuts,
// for the world (sprites, particles, a mesh, the put-off clear) and the UI (fills, sprites, text).
TEST_F(RenderTest, AFrameDrawnInBandsIsTheFrameDrawnOnOneThread) {
  RegisterSandboxScene();
  ASSERT_TRUE(engine.LoadSceneNow("Sandbox"));
  Step(40);
  auto draw = [&](int bands) {
    SetRasterBands(bands);
    renderer->DrawWorld();
    if (CanvasDraw* canvas = CanvasDraw::Current()) {
      canvas->FillRect({100, 300, 500, 200}, Color(0.2f, 0.3f, 0.9f, 0.6f));
      canvas->DrawSprite({300, 900, 400, 300}, Assets::Find<SpriteImage>("pickup_crate"), Color(1, 1, 1, 0.8f));
      canvas->DrawText("Bands of rows", {50, 1500, 900, 200}, TextStyle{.size = 90, .align = TextAlign::Center});
    }
    renderer->DrawCanvas();
    return renderer->frame().pixels;
  };
  for (bool shortcuts : {true, false}) {
    SetRasterShortcuts(shortcuts);
    const std::vector<uint32_t> one = draw(1);
    for (int bands : {2, 7, 16}) EXPECT_EQ(draw(bands), one) << bands << " bands, shortcuts " << shortcuts;
  }
  SetRasterShortcuts(true);
  SetRasterBands(0);
}

} // namespace
} // namespace tf::test
