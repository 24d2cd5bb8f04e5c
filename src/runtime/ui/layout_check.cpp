#include "runtime/ui/layout_check.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "runtime/core/game_object.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_system.h"

namespace tf {
namespace {

constexpr float kFaint = 0.2f;       // alpha below which a graphic hides nothing and shows nothing
constexpr float kOpaque = 0.8f;      // alpha from which a graphic hides what it wholly covers
constexpr float kSlack = 1.0f;       // canvas units of overlap or overrun that do not count
constexpr float kDescender = 0.2f;   // of the font size: lines may reach this far below their rect

struct Drawn {
  size_t order = 0;
  const GameObject* object = nullptr;
  CanvasRect rect;     // the object's rectangle on the canvas
  CanvasRect ink;      // texts: where their lines are
  float alpha = 0;
  float fontSize = 0;  // texts: on the canvas, after scales
  const Text* text = nullptr;
};

float Overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

bool Intersect(const CanvasRect& a, const CanvasRect& b) {
  return Overlap(a.x, a.x + a.w, b.x, b.x + b.w) > kSlack && Overlap(a.y, a.y + a.h, b.y, b.y + b.h) > kSlack;
}

bool Encloses(const CanvasRect& outer, const CanvasRect& inner) {
  return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack && outer.x + outer.w >= inner.x + inner.w - kSlack &&
         outer.y + outer.h >= inner.y + inner.h - kSlack;
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

std::vector<Drawn> DrawnGraphics() {
  std::vector<Drawn> out;
  UiSystem* ui = UiSystem::Find();
  if (!ui) return out;
  size_t order = 0;
  for (const UiSystem::Element& e : ui->Layout()) {
    if (!e.object || !e.frame.onCanvas) continue;
    for (const auto& c : e.object->components()) {
      Drawn d{order++, e.object, e.frame.bounds(), {}, 0, 0, nullptr};
      if (const auto* image = dynamic_cast<const UiImage*>(c.get())) {
        if (!image->enabled()) continue;
        d.alpha = image->drawColor().a;
      } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
        if (!text->enabled() || text->text.empty()) continue;
        const float scale = std::hypot(e.frame.toCanvas.m[1][0], e.frame.toCanvas.m[1][1]);
        TextStyle style;
        style.size = text->fontSize * scale;
        style.align = text->alignment;
        style.valign = text->verticalAlignment;
        style.wrap = text->wrap;
        d.alpha = text->drawColor().a;
        d.fontSize = style.size;
        d.text = text;
        d.ink = CanvasDraw::TextBlock(text->text, d.rect, style);
      } else {
        continue;
      }
      if (d.alpha >= kFaint) out.push_back(d);
    }
  }
  return out;
}

} // namespace

std::vector<LayoutFault> CheckLayout() {
  const std::vector<Drawn> drawn = DrawnGraphics();
  std::vector<const Drawn*> texts;  // those on the screen
  std::vector<LayoutFault> faults;
  for (const Drawn& t : drawn) {
    if (!t.text) continue;
    const Drawn* partly = nullptr;   // the first image over part of it, or showing it through
    bool hidden = false;
    for (const Drawn& above : drawn) {
      if (above.order <= t.order || above.text || !Intersect(above.rect, t.ink)) continue;
      // A backdrop over the whole screen is a modal panel's: what lies under it is not on the screen.
      const bool backdrop = Encloses(above.rect, {0, 0, kCanvasSize.x, kCanvasSize.y});
      if ((above.alpha >= kOpaque || backdrop) && Encloses(above.rect, t.ink)) {
        hidden = true;
        break;
      }
      if (!partly) partly = &above;
    }
    if (hidden) continue;
    texts.push_back(&t);
    auto fault = [&](std::string what) { faults.push_back({t.text->text, PathOf(*t.object), std::move(what)}); };
    const CanvasRect& r = t.rect;
    const CanvasRect& ink = t.ink;
    if (ink.w > r.w + kSlack || ink.h > r.h + kDescender * t.fontSize + kSlack)
      fault(fmt::format("cut by its rect (lines {:.0f} x {:.0f} in {:.0f} x {:.0f})", ink.w, ink.h, r.w, r.h));
    if (ink.x < -kSlack || ink.y < -kSlack || ink.x + ink.w > kCanvasSize.x + kSlack || ink.y + ink.h > kCanvasSize.y + kSlack)
      fault(fmt::format("cut by the screen edge (lines from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}))", ink.x, ink.y, ink.x + ink.w,
                        ink.y + ink.h));
    if (partly) fault("covered by " + PathOf(*partly->object));
  }
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (Intersect(texts[i]->ink, texts[j]->ink))
        faults.push_back({texts[i]->text->text, PathOf(*texts[i]->object),
                          fmt::format("overlaps \"{}\" ({})", texts[j]->text->text, PathOf(*texts[j]->object))});
  return faults;
}

std::string DescribeLayoutFaults(const std::vector<LayoutFault>& faults) {
  std::string out;
  for (const LayoutFault& f : faults) out += fmt::format("\"{}\" ({}): {}\n", f.text, f.object, f.what);
  return out;
}

} // namespace tf
