/*
 * Finds the buttons that a tap at their centre would really reach, and feeds taps in as pointer
 * input. TappableControls does the lookup; the search by name and the printable list both work on
 * its result. The pointer functions convert canvas points to screen points and pass them to Input
 * without calling a control directly.
 */
#include "runtime/ui/ui_tap.h"

#include <cctype>

#include "runtime/core/game_object.h"
#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_system.h"

namespace tf {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: tolower is undefined for negative values other than EOF, which bytes of
  // UTF-8 text can be where char is signed.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::vector<TapTarget> TappableControls() {
  std::vector<TapTarget> out;
  UiSystem* ui = UiSystem::Find();
  if (!ui) return out;
  // One layout serves every candidate: nothing runs between the lookups.
  struct Candidate {
    GameObject* object;
    Selectable* control;
    Vec2 centre;
  };
  std::vector<Candidate> candidates;
  for (const UiSystem::Element& e : ui->Layout()) {
    if (!e.object || !e.frame.onCanvas) continue;
    Button* button = e.object->GetComponent<Button>();
    if (!button || !button->IsInteractable()) continue;
    CanvasRect r = e.frame.localRect();
    // Takes the middle of the rectangle, not the pivot: a 200 x 100 button with its pivot at (0,
    // 0) gives the local point (100, 50).
    candidates.push_back({e.object, button, e.frame.ToCanvas({r.x + r.w / 2, r.y + r.h / 2})});
  }
  for (const Candidate& c : candidates) {
    UiSystem::Hit hit = ui->RaycastLaidOut(c.centre);
    // Drops a button whose centre is covered by another control or by a raycast target without a
    // handler, even if its edges are still free.
    if (hit.handler != static_cast<Component*>(c.control)) continue;
    TapTarget t{c.object, c.control, c.centre, c.object->name(), {}};
    if (const Text* label = c.object->FindInTree<Text>()) t.label = label->text;
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<TapTarget> FindTapTargets(std::string_view name) {
  std::vector<TapTarget> out;
  // Several buttons may share a name or label; all of them are returned, in drawing order.
  for (TapTarget& t : TappableControls())
    if (SameNameIgnoringCase(t.name, name) || SameNameIgnoringCase(t.label, name)) out.push_back(std::move(t));
  return out;
}

std::string TappableNamesList() {
  std::string text;
  for (const TapTarget& t : TappableControls()) {
    if (!text.empty()) text += ", ";
    text += '"' + t.name + '"';
    // The label is added only when it tells more than the name: a button "Pause" showing "II" is
    // listed as "Pause" ("II"), one showing "PAUSE" just as "Pause".
    if (!t.label.empty() && !SameNameIgnoringCase(t.label, t.name)) text += " (\"" + t.label + "\")";
  }
  return text.empty() ? std::string("none") : text;
}

void PointerDownAt(Vec2 canvasPoint) { Input::InjectPointerDown(Input::CanvasToScreen(canvasPoint)); }
void PointerMoveTo(Vec2 canvasPoint) { Input::InjectPointerMove(Input::CanvasToScreen(canvasPoint)); }
void PointerUpAt(Vec2 canvasPoint) { Input::InjectPointerUp(Input::CanvasToScreen(canvasPoint)); }

void TapAt(Vec2 canvasPoint) {
  PointerDownAt(canvasPoint);
  PointerUpAt(canvasPoint);
}

} // namespace tf
