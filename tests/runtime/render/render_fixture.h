#pragma once
// A headless engine with a 540 x 1080 RenderSystem and a main camera at the origin (size 16), and
// helpers to make plain sprites and read frame pixels.
#include <memory>
#include <string>

#include "runtime/core/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/image.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_image.h"
#include "runtime/render/sprite.h"
#include "support/engine_harness.h"

namespace tf::test {

class RenderTest : public EngineTest {
protected:
  RenderTest() {
    renderer = engine.Add(std::make_unique<RenderSystem>(540, 1080));
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("Camera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color(0, 0, 0, 1);
  }

  /// A sprite of one colour, `size` pixels square, 64 pixels per unit (so 64 pixels = 1 unit).
  static std::shared_ptr<const SpriteImage> Solid(Color color, int size = 64, float ppu = 64) {
    std::vector<Color> pixels(size_t(size) * size_t(size), color);
    return SpriteImage::FromColors("solid", size, size, pixels, ppu);
  }

  Sprite* SpriteAt(std::shared_ptr<const SpriteImage> sprite, Vec3 position, std::string name = "sprite") {
    GameObject* o = engine.CreateObject(std::move(name));
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<Sprite>();
    r->sprite = std::move(sprite);
    return r;
  }

  /// The frame pixel at (x, y), y down from the top, as a straight colour.
  Color PixelAt(int x, int y) const { return StraightColor(renderer->frame().At(x, y)); }
  uint32_t RawAt(int x, int y) const { return renderer->frame().At(x, y); }

  static bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
  }

  RenderSystem* renderer = nullptr;
  Camera* camera = nullptr;
};

} // namespace tf::test
