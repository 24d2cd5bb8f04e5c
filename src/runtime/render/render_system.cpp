/*
 * Draws a frame in two passes that share one target: DrawWorld picks the GPU or the software frame
 * and draws the sorted renderers, then DrawCanvas lays the recorded UI commands over them on the
 * path the world took. On the GPU each pass sits between Begin and End; in software its draws are
 * noted in one RasterQueue and reach the pixels at Run. World and canvas coordinates have y up
 * while frame rows count down, so both passes flip y as they map. The sort list and the queue live
 * in Scratch and are reused from frame to frame.
 */
#include "runtime/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/font.h"
#include "runtime/render/frame_recording.h"
#include "runtime/render/raster_queue.h"
#include "runtime/render/gpu/gpu_frame.h"
#include "runtime/render/gpu_sprite_copy.h"
#include "runtime/render/renderer.h"
#include "runtime/render/scaled_sprite.h"
#include "runtime/render/sorting_layers.h"

namespace tf {

// Kept between frames so the item list reuses its storage. It is defined here so that the header
// need not know RasterQueue.
struct RenderSystem::Scratch {
  struct Item {
    int layer;
    int order;
    float z;
    uint64_t sequence;
    Renderer* renderer;
  };
  std::vector<Item> items;
  RasterQueue queue;
};

RenderSystem::RenderSystem(int width, int height)
    : frame_(width, height, 0xFF000000u), width_(width), height_(height), scratch_(std::make_unique<Scratch>()) {}
// Defined where Scratch is complete, which the unique_ptr needs in order to delete it.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  Engine* e = Engine::TryCurrent();
  return e ? e->Get<RenderSystem>() : nullptr;
}

void RenderSystem::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width, height_ = height;
  // An empty buffer means the GPU is drawing, so none is allocated here; DrawWorld makes one when
  // the software path needs it.
  if (!frame_.pixels.empty()) frame_ = Image(width, height, 0xFF000000u);
}

float RenderSystem::canvasScale() const { return float(width_) / 1080.0f; }

const Image& RenderSystem::Picture() {
  if (drewOnGpu()) gpu_->ReadPixels(frame_);
  return frame_;
}

void RenderSystem::OnRender() {
  if (DrawsThisFrame()) DrawWorld();
}

void RenderSystem::OnEndOfFrame() {
  if (!DrawsThisFrame()) {
    canvas_.Clear();  // whatever was recorded for a frame nobody looks at
    return;
  }
  DrawCanvas();
  // Reset only after the canvas is drawn, because OnRender and OnEndOfFrame must both see the
  // request to draw the same frame.
  drawNext_ = false;
}

void RenderSystem::DrawWorld() {
  stats_ = {};
  Camera* camera = Camera::main();
  ViewMapping view;
  view.width = float(width_);
  view.height = float(height_);
  Color background{0, 0, 0, 1};
  if (camera) {
    view.center = camera->transform().position().xy();
    view.zDegrees = camera->transform().rotation().ZDegrees();
    // Written so that zero, negative and NaN heights all end as 1e-4.
    view.halfViewHeight = camera->halfViewHeight > 1e-4f ? camera->halfViewHeight : 1e-4f;
    background = camera->backgroundColor;
    background.a = 1;
  }
  // Begin may decline the frame, which then falls back to software; lastOnGpu_ notes the outcome,
  // and DrawCanvas and Picture follow it.
  GpuFrame* gpu = gpu_ && gpu_->Begin(width_, height_) ? gpu_ : nullptr;
  lastOnGpu_ = gpu != nullptr;
  // The software frame buffer exists while the software path draws (Picture() reads the GPU's
  // picture into one when asked).
  if (gpu && !frame_.pixels.empty()) frame_ = Image();
  if (!gpu && (frame_.width != width_ || frame_.height != height_)) frame_ = Image(width_, height_, 0xFF000000u);
  // In software the draws are noted, then rasterized in bands; the clear is put off where an
  // opaque copy (the ground) overwrites the picture before anything blends (shortcuts on).
  RasterQueue* queue = gpu ? nullptr : &scratch_->queue;
  if (gpu) gpu->Clear(background);
  else queue->Begin(frame_, PremultipliedPixel(background));

  // World to frame as one affine map: rotate by -zDegrees about the centre, scale, flip y.
  float k = view.pixelsPerUnit();
  float r = -view.zDegrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  Affine2 worldToFrame{c * k, -s * k, -s * k, -c * k, 0, 0};
  // The translation is still zero here, so this is where the camera's centre lands before
  // shifting. With k = 100, no rotation and a 540 x 1080 frame, a camera at (2, 3) gives (200,
  // -300), so tx = 70 and ty = 840, and the centre maps to (270, 540).
  Vec2 centre = worldToFrame.Apply(view.center);
  worldToFrame.tx = view.width * 0.5f - centre.x;
  worldToFrame.ty = view.height * 0.5f - centre.y;

  auto& items = scratch_->items;
  items.clear();
  for (Renderer* renderer : Renderer::Enabled()) {
    GameObject& object = renderer->gameObject();
    if (!object.visibleInTree() || object.IsBeingDestroyed()) continue;
    items.push_back({SortingLayers::IndexOf(renderer->sortingLayer), renderer->sortingOrder,
                     renderer->transform().position().z, renderer->creationSequence(), renderer});
  }
  // The creation sequence settles ties: the registry's order changes as renderers are swap-removed
  // and std::sort is not stable, so equal items could otherwise trade places between frames.
  std::sort(items.begin(), items.end(), [](const Scratch::Item& a, const Scratch::Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.sequence < b.sequence;
  });
  DrawContext context{&frame_, worldToFrame, k, &stats_, gpu, recording, queue};
  if (recording) {
    recording->Clear();
    recording->cameraCenter = view.center;
    recording->cameraDegrees = view.zDegrees;
    recording->halfViewHeight = view.halfViewHeight;
    recording->background = background;
    recording->width = width_;
    recording->height = height_;
  }
  for (const auto& item : items) {
    // The group must exist before Draw, since DrawSprite adds its sprites to the last one.
    if (recording)
      recording->groups.push_back({item.renderer->sortingLayer, item.renderer->sortingOrder, item.z, {}, {}});
    item.renderer->Draw(context);
  }
  if (gpu) gpu->End();
  else queue->Run();
}

namespace {

// Lays out a text command and hands each glyph with its top-left corner in frame pixels to
// `draw(face, glyph, x, y)`.
template <class DrawGlyph>
void LayOutText(const CanvasDraw::TextCommand& t, float sx, float sy, float frameHeight, DrawGlyph draw) {
  // The face size follows the horizontal scale alone, even when sx and sy differ.
  FontFace* face = Fonts::Face(int(std::lround(t.style.size * sx)));
  if (!face) return;
  float left = t.box.x * sx, right = (t.box.x + t.box.w) * sx;
  // The box's upper edge becomes the smaller row: with y = 100, h = 50, sy = 0.5 and a frame
  // height of 1080, top is 1005 and bottom 1030.
  float top = frameHeight - (t.box.y + t.box.h) * sy, bottom = frameHeight - t.box.y * sy;
  auto lines = Fonts::Layout(*face, t.text, t.style.wrap ? int(std::floor(right - left)) : 0);
  float blockHeight = float(int(lines.size()) * face->lineSkip());
  // The block's first line top; the last line ends at its face height, not the line skip.
  float visibleHeight = blockHeight - float(face->lineSkip() - face->height());
  // For three lines with a skip of 24 and a face height of 20, the visible height is 72 - 4 = 68.
  // Between rows 100 and 200 the text then starts at 100, 132 or 116 for top, bottom or middle.
  float y = t.style.valign == TextVAlign::Top      ? top
            : t.style.valign == TextVAlign::Bottom ? bottom - visibleHeight
                                                   : (top + bottom - visibleHeight) * 0.5f;
  for (const TextLine& line : lines) {
    float x = t.style.align == TextAlign::Left    ? left
              : t.style.align == TextAlign::Right ? right - float(line.width)
                                                  : (left + right - float(line.width)) * 0.5f;
    // Rounded once per line, so that masks land on whole pixels.
    int pen = int(std::lround(x)), row = int(std::lround(y));
    uint32_t previous = 0;
    for (char32_t ch : line.text) {
      if (previous) pen += face->Kerning(previous, ch);
      const Glyph& g = face->GetGlyph(ch);
      // A glyph without a mask draws nothing but still advances the pen and counts for kerning.
      if (!g.alpha.empty()) draw(*face, ch, g, pen + g.left, row);
      pen += g.advance;
      previous = ch;
    }
    y += float(face->lineSkip());
  }
}

} // namespace

void RenderSystem::DrawCanvas() {
  // Canvas units to frame pixels, each axis edge to edge (1080 x 2160 onto the picture).
  const float sx = float(width_) / 1080.0f, sy = float(height_) / 2160.0f;
  const float H = float(height_);
  stats_.canvasCommands = int(canvas_.commands().size());
  if (recording) recording->canvas = canvas_.commands();
  // An empty canvas does not open a second GPU pass.
  GpuFrame* gpu = drewOnGpu() && !canvas_.commands().empty() && gpu_->Begin(width_, height_) ? gpu_ : nullptr;
  RasterQueue& queue = scratch_->queue;
  // No clear here, or the world just drawn would be lost.
  if (!gpu) queue.Begin(frame_, std::nullopt);
  for (const CanvasDraw::Command& command : canvas_.commands()) {
    if (const auto* f = std::get_if<CanvasDraw::FillCommand>(&command)) {
      float x0 = f->rect.x * sx, y0 = H - (f->rect.y + f->rect.h) * sy, x1 = (f->rect.x + f->rect.w) * sx, y1 = H - f->rect.y * sy;
      if (gpu) gpu->FillRect(x0, y0, x1, y1, f->color, BlendMode::Normal);
      else queue.Fill(x0, y0, x1, y1, PremultipliedPixel(f->color), BlendMode::Normal);
    } else if (const auto* s = std::get_if<CanvasDraw::SpriteCommand>(&command)) {
      const SpriteImage& sprite = *s->sprite;
      // Guards the divisions by the sprite's size below.
      if (sprite.width <= 0 || sprite.height <= 0) continue;
      float w = s->rect.w * sx, h = s->rect.h * sy;
      const float kw = w / float(sprite.width), kh = h / float(sprite.height);
      // Software copies come in quarter-octave size steps, so the copy is seldom exactly w by h;
      // kx and ky stretch it the rest of the way.
      ScaledView scaled = gpu ? GpuSpriteCopy(*gpu, sprite, kw, kh) : ScaledSprite(sprite, kw, kh);
      if (scaled.view.width == 0) continue;
      // Trimmed copy pixels -> the rectangle (y down), stretched edge to edge.
      float kx = w / (float(sprite.width) * scaled.scaleX), ky = h / (float(sprite.height) * scaled.scaleY);
      // A sprite 100 wide shown at 130 gets step 2, a copy 141 wide, so kx is 130 / 141, about
      // 0.92. Transparent edges are trimmed off the copy, so its offset, in copy pixels, is scaled
      // by kx and ky to keep the visible part in place.
      Affine2 toFrame{kx, 0, 0, ky, s->rect.x * sx + float(scaled.offsetX) * kx,
                      H - (s->rect.y + s->rect.h) * sy + float(scaled.offsetY) * ky};
      if (gpu) DrawGpuSpriteCopy(*gpu, sprite, scaled, toFrame, s->tint, BlendMode::Normal);
      else queue.Image(scaled.view, toFrame, Tint::From(s->tint), BlendMode::Normal);
    } else if (const auto* t = std::get_if<CanvasDraw::TextCommand>(&command)) {
      const Color color = t->style.color;
      LayOutText(*t, sx, sy, H, [&](const FontFace& face, char32_t ch, const Glyph& g, int x, int y) {
        // A glyph's mask is named by its face size and code point with its address.
        if (gpu) gpu->DrawMask(g.alpha.data(), g.width, g.height, x, y, color, uint64_t(face.pixelSize()) << 32 | uint64_t(ch));
        else queue.Mask(g.alpha.data(), g.width, g.height, x, y, color);
      });
    }
  }
  if (gpu) gpu->End();
  else queue.Run();
  // Cleared only after End or Run, so the next frame records from an empty list.
  canvas_.Clear();
}

} // namespace tf
