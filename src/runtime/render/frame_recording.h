#pragma once
// A drawn frame taken down draw by draw, so that it can be stored and drawn again without the game
// that made it (bench_render's "busiest frame of the game"). While a RenderSystem has a recording
// set, every frame it draws replaces the recording's content:
//
//   FrameRecording recording;
//   renderer->recording = &recording;   // the next drawn frame is taken down
//   engine.Frame(1.0f / 60.0f);
//   renderer->recording = nullptr;
//
// Sprites are kept by their name (SpriteImage::name), as Assets knows them; a stored frame names them.
#include <memory>
#include <string>
#include <vector>

#include "runtime/render/canvas_draw.h"
#include "runtime/render/raster.h"

namespace tf {

struct FrameRecording {
  struct SpriteDraw {
    std::string sprite;   // the sprite's name
    Affine2 toWorld;      // sprite pixels (v down) to world units
    Color color;          // straight RGBA tint
    BlendMode mode = BlendMode::Normal;
  };
  struct TriangleDraw {
    MeshVertex v[3];      // frame pixels
    std::string texture;  // the texture sprite's name; empty: colour only
    BlendMode mode = BlendMode::Normal;
  };
  /// What one renderer drew, in the order drawn; renderers in the frame's order.
  struct Group {
    std::string sortingLayer;
    int sortingOrder = 0;
    float z = 0;
    std::vector<SpriteDraw> sprites;
    std::vector<TriangleDraw> triangles;
  };
  // The camera: view centre (world units), turn about z (degrees), half the view height (units).
  Vec2 cameraCenter;
  float cameraDegrees = 0, halfViewHeight = 16;
  Color background{0, 0, 0, 1};
  int width = 0, height = 0;  // the frame buffer's size, pixels
  std::vector<Group> groups;
  std::vector<CanvasDraw::Command> canvas;  // the UI's commands, in order

  void Clear() { *this = FrameRecording{}; }
  size_t SpriteCount() const;
  size_t TriangleCount() const;
};

} // namespace tf
