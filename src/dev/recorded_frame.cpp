/*
 * Turns a recorded frame into JSON, reads it back, and rebuilds it as scene objects that repeat
 * its draws. RecordedFrameJson and ReadRecordedFrame mirror each other: sprites, triangles and UI
 * commands are arrays whose meaning lies in the position of each element, so a change to one side
 * needs the same change to the other. BuildRecordedFrame makes a camera, a RecordedDraws per group
 * and one RecordedCanvas, which replay their stored lists in order. Images travel by name and are
 * looked up in Assets, for the UI while reading and for the groups while building.
 */
#include "dev/recorded_frame.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/assets.h"
#include "runtime/core/component.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/canvas_draw.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_image.h"

namespace tf {
namespace {

using json = nlohmann::json;

json ColorJson(Color c) { return {c.r, c.g, c.b, c.a}; }
// Takes r, g, b, a in the order ColorJson writes them; at() throws on a short array, which
// ReadRecordedFrame catches and reports.
Color ColorFrom(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()}; }
json RectJson(CanvasRect r) { return {r.x, r.y, r.w, r.h}; }
CanvasRect RectFrom(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()}; }
const char* ModeName(BlendMode m) { return m == BlendMode::Additive ? "additive" : "normal"; }
// A string other than "additive" reads as Normal, so a misspelt mode gives no error.
BlendMode ModeFrom(const json& j) { return j.get<std::string>() == "additive" ? BlendMode::Additive : BlendMode::Normal; }

// The UI's commands of the recorded frame, recorded again every frame.
class RecordedCanvas final : public Component {
  TF_COMPONENT(RecordedCanvas)
public:
  std::vector<CanvasDraw::Command> commands;
  void LateUpdate() override {
    CanvasDraw* canvas = CanvasDraw::Current();
    if (!canvas) return;
    // Replayed in list order, so commands keep their recorded sequence. The variant is tested one
    // alternative at a time, and a command of a further type would be passed over silently.
    for (const CanvasDraw::Command& command : commands) {
      if (const auto* f = std::get_if<CanvasDraw::FillCommand>(&command)) canvas->FillRect(f->rect, f->color);
      else if (const auto* s = std::get_if<CanvasDraw::SpriteCommand>(&command)) canvas->DrawSprite(s->rect, s->sprite, s->tint);
      else if (const auto* t = std::get_if<CanvasDraw::TextCommand>(&command)) canvas->DrawText(t->text, t->box, t->style);
    }
  }
};
TF_REGISTER_COMPONENT(RecordedCanvas)

} // namespace

TF_REGISTER_COMPONENT(RecordedDraws)

void RecordedDraws::Draw(const DrawContext& context) {
  // Dereferenced without a test: BuildRecordedFrame adds a sprite only once its image was found,
  // and other code that fills this list must do the same.
  for (const SpriteDraw& s : sprites) context.DrawSprite(*s.sprite, s.toWorld, s.color, s.mode);
  if (context.stats) context.stats->sprites += int(sprites.size());
  for (const TriangleDraw& t : triangles) {
    // Stays an empty view for a triangle without a texture.
    PixelView texture;
    if (t.texture) texture = {t.texture->Painted().pixels.data(), t.texture->width, t.texture->height};
    context.DrawTriangle(t.v[0], t.v[1], t.v[2], texture, t.mode);
  }
  if (context.stats) context.stats->triangles += int(triangles.size());
}

json RecordedFrameJson(const FrameRecording& frame) {
  json groups = json::array();
  for (const FrameRecording::Group& g : frame.groups) {
    json sprites = json::array(), triangles = json::array();
    for (const auto& s : g.sprites) {
      const Affine2& m = s.toWorld;
      // This braced list becomes a JSON array because its first element is a plain string; the
      // library makes an object only when every element is a pair led by a string, as in the group
      // below.
      sprites.push_back({s.sprite, {m.a, m.b, m.c, m.d, m.tx, m.ty}, ColorJson(s.color), ModeName(s.mode)});
    }
    for (const auto& t : g.triangles) {
      json vertices = json::array();
      // Eight numbers a vertex: position at 0 and 1, uv at 2 and 3, colour at 4 to 7, the indices
      // ReadRecordedFrame uses.
      for (const MeshVertex& v : t.v) vertices.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
      triangles.push_back({t.texture, vertices, ModeName(t.mode)});
    }
    groups.push_back({{"layer", g.sortingLayer}, {"order", g.sortingOrder}, {"z", g.z}, {"sprites", sprites}, {"triangles", triangles}});
  }
  json canvas = json::array();
  for (const CanvasDraw::Command& command : frame.canvas) {
    if (const auto* f = std::get_if<CanvasDraw::FillCommand>(&command)) {
      canvas.push_back({"fill", RectJson(f->rect), ColorJson(f->color)});
    } else if (const auto* s = std::get_if<CanvasDraw::SpriteCommand>(&command)) {
      canvas.push_back({"sprite", RectJson(s->rect), ColorJson(s->tint), s->sprite ? s->sprite->name : std::string()});
    } else if (const auto* t = std::get_if<CanvasDraw::TextCommand>(&command)) {
      // Alignments are stored as the enums' integer values, so reordering TextAlign or TextVAlign
      // changes what existing files mean.
      canvas.push_back({"text", RectJson(t->box), ColorJson(t->style.color), t->text,
                        {t->style.size, int(t->style.align), int(t->style.valign), t->style.wrap}});
    }
  }
  return {{"size", {frame.width, frame.height}},
          {"camera",
           {{"center", {frame.cameraCenter.x, frame.cameraCenter.y}},
            {"degrees", frame.cameraDegrees},
            {"halfViewHeight", frame.halfViewHeight},
            {"background", ColorJson(frame.background)}}},
          {"groups", groups},
          {"canvas", canvas}};
}

std::optional<FrameRecording> ReadRecordedFrame(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = fmt::format("{}: expected a readable file", path.string());
    return std::nullopt;
  }
  // The file is written by RecordedFrameJson; any other shape is reported with the library's
  // description of where it failed.
  try {
    // parse, at() and get() throw types derived from json::exception, so a syntax error, an absent
    // key or a wrong type ends in the one handler below and the half-filled frame is dropped.
    const json j = json::parse(in);
    FrameRecording frame;
    frame.width = j.at("size").at(0).get<int>();
    frame.height = j.at("size").at(1).get<int>();
    const json& camera = j.at("camera");
    frame.cameraCenter = {camera.at("center").at(0).get<float>(), camera.at("center").at(1).get<float>()};
    frame.cameraDegrees = camera.at("degrees").get<float>();
    frame.halfViewHeight = camera.at("halfViewHeight").get<float>();
    frame.background = ColorFrom(camera.at("background"));
    for (const json& g : j.at("groups")) {
      FrameRecording::Group group{g.at("layer").get<std::string>(), g.at("order").get<int>(), g.at("z").get<float>(), {}, {}};
      for (const json& s : g.at("sprites")) {
        const json& m = s.at(1);
        group.sprites.push_back({s.at(0).get<std::string>(),
                                 {m.at(0).get<float>(), m.at(1).get<float>(), m.at(2).get<float>(), m.at(3).get<float>(),
                                  m.at(4).get<float>(), m.at(5).get<float>()},
                                 ColorFrom(s.at(2)), ModeFrom(s.at(3))});
      }
      for (const json& t : g.at("triangles")) {
        FrameRecording::TriangleDraw draw{{}, t.at(0).get<std::string>(), ModeFrom(t.at(2))};
        for (int k = 0; k < 3; ++k) {
          const json& v = t.at(1).at(size_t(k));
          draw.v[k] = {{v.at(0).get<float>(), v.at(1).get<float>()},
                       {v.at(2).get<float>(), v.at(3).get<float>()},
                       {v.at(4).get<float>(), v.at(5).get<float>(), v.at(6).get<float>(), v.at(7).get<float>()}};
        }
        group.triangles.push_back(draw);
      }
      frame.groups.push_back(std::move(group));
    }
    for (const json& c : j.at("canvas")) {
      const std::string kind = c.at(0).get<std::string>();
      // The three kinds share the rectangle at 1 and the colour at 2, so both are read before the
      // kind is examined; elements from 3 on differ.
      const CanvasRect rect = RectFrom(c.at(1));
      const Color color = ColorFrom(c.at(2));
      if (kind == "fill") {
        frame.canvas.emplace_back(std::in_place_type<CanvasDraw::FillCommand>, CanvasDraw::FillCommand{rect, color});
      } else if (kind == "sprite") {
        // An empty name stands for a command recorded without a sprite, and gives a null image
        // without asking Assets.
        const std::string name = c.at(3).get<std::string>();
        frame.canvas.emplace_back(std::in_place_type<CanvasDraw::SpriteCommand>,
                                  CanvasDraw::SpriteCommand{rect, name.empty() ? nullptr : Assets::Find<SpriteImage>(name), color});
      } else if (kind == "text") {
        const json& style = c.at(4);
        frame.canvas.emplace_back(std::in_place_type<CanvasDraw::TextCommand>,
                                  CanvasDraw::TextCommand{c.at(3).get<std::string>(), rect,
                                                          TextStyle{style.at(0).get<float>(), color, TextAlign(style.at(1).get<int>()),
                                                                    TextVAlign(style.at(2).get<int>()), style.at(3).get<bool>()}});
      } else {
        // An unknown kind raises no library exception, so the error is set here.
        error = fmt::format("{}: canvas: expected a command \"fill\", \"sprite\" or \"text\", got \"{}\"", path.string(), kind);
        return std::nullopt;
      }
    }
    return frame;
  } catch (const json::exception& e) {
    error = fmt::format("{}: expected a recorded frame: {}", path.string(), e.what());
    return std::nullopt;
  }
}

int BuildRecordedFrame(const FrameRecording& frame) {
  Engine& engine = Engine::Current();
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("Camera");
  cam->transform().SetPosition({frame.cameraCenter.x, frame.cameraCenter.y, -10});
  cam->transform().SetRotation(Quat::FromZ(frame.cameraDegrees));
  Camera* camera = cam->AddComponent<Camera>();
  camera->halfViewHeight = frame.halfViewHeight;
  camera->backgroundColor = frame.background;
  // Counts draws, not names: one absent image used by five sprites adds 5. An empty name is not
  // counted, since it asks for no image.
  int missing = 0;
  auto find = [&missing](const std::string& name) -> std::shared_ptr<const SpriteImage> {
    if (name.empty()) return nullptr;
    auto sprite = Assets::Find<SpriteImage>(name);
    if (!sprite) ++missing;
    return sprite;
  };
  for (const FrameRecording::Group& g : frame.groups) {
    GameObject* o = engine.CreateObject("Recorded");
    // Only z is taken from the group: the stored matrices and vertices are handed on as they are,
    // and Draw does not read this transform.
    o->transform().SetPosition({0, 0, g.z});
    auto* draws = o->AddComponent<RecordedDraws>();
    draws->sortingLayer = g.sortingLayer;
    draws->sortingOrder = g.sortingOrder;
    for (const auto& s : g.sprites)
      if (auto sprite = find(s.sprite)) draws->sprites.push_back({sprite, s.toWorld, s.color, s.mode});
    for (const auto& t : g.triangles) {
      auto texture = find(t.texture);
      // A null texture has two causes: an untextured triangle is kept and drawn plain, while one
      // whose named image was not found is left out, already counted by find.
      if (!t.texture.empty() && !texture) continue;
      draws->triangles.push_back({{t.v[0], t.v[1], t.v[2]}, texture, t.mode});
    }
  }
  GameObject* ui = engine.CreateObject("Recorded UI");
  // The commands are copied, as the groups' draws are, so the recording need not outlive this
  // call.
  ui->AddComponent<RecordedCanvas>()->commands = frame.canvas;
  return missing;
}

} // namespace tf
