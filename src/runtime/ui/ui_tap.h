#pragma once
// Finding and tapping the UI's controls as a finger would: the one place where scripts, tests and
// bots turn "tap Play" into pointer input. A control is tappable when it is a Button (or another
// Selectable that clicks) that is interactable, shown, laid out on a canvas, and the topmost thing
// under its centre (a panel over it, or a fade that covers the screen, hides it).
//
//   for (const TapTarget& t : FindTapTargets("Play")) ...   // by object name or label, any case
//   TapAt(target.canvasPoint);                               // press now, release next frame
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/vec.h"

namespace tf {

class GameObject;
class Selectable;

struct TapTarget {
  GameObject* object = nullptr;  // valid during the current frame only
  Selectable* control = nullptr;
  Vec2 canvasPoint;              // the centre of its rectangle, reference-canvas units
  std::string name;              // the object's name
  std::string label;             // the first label on the object or below it ("" when none)
};

/// Every tappable control of the shown canvases, in drawing order.
std::vector<TapTarget> TappableControls();
/// The tappable controls whose object name or label equals `name`, ignoring case.
std::vector<TapTarget> FindTapTargets(std::string_view name);
/// "Play", "Settings", ... : the names (and differing labels) of the tappable controls, for
/// messages that say what was on screen.
std::string TappableNamesList();

/// Queues a press and its release at a point of the reference canvas (the release is applied one
/// frame after the press, as a finger's).
void TapAt(Vec2 canvasPoint);
/// The pointer pressed, moved or released at a point of the reference canvas.
void PointerDownAt(Vec2 canvasPoint);
void PointerMoveTo(Vec2 canvasPoint);
void PointerUpAt(Vec2 canvasPoint);

/// Case-insensitive equality of two UTF-8 texts (ASCII letters folded).
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

} // namespace tf
