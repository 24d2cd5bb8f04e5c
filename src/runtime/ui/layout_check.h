#pragma once
// The layout check of the current screen: every text a player can see is whole and readable.
// A shown, enabled, non-empty `Text` is reported when
//   - its lines run over its own rectangle or over the edge of the 1080 x 2160 canvas ("cut"),
//   - an image drawn after it (later in the drawing order) lies over part of its lines, or over
//     all of them while letting them show through ("covered"),
//   - its lines and another text's lines overlap ("overlaps").
// A text that an image drawn later covers wholly, all but opaquely (alpha 0.8 or more) or as a
// backdrop over the whole screen (a modal panel's dimming), is not on the screen and is not checked. Images and texts fainter than
// alpha 0.2 (a finished fade, an invisible touch area) cover nothing. Lines are measured with the
// font the renderer draws with (CanvasDraw::TextBlock).
#include <string>
#include <vector>

#include "runtime/render/canvas_draw.h"

namespace tf {

struct LayoutFault {
  std::string text;    // what the label shows
  std::string object;  // its path from the canvas ("Canvas/Main Panel/Price")
  std::string what;    // "cut by its rect (127 wide in 100)", "covered by Canvas/Info", ...
};

/// The faults of every shown canvas, in drawing order of the texts.
std::vector<LayoutFault> CheckLayout();

/// One line per fault: `"TEXT" (PATH): WHAT`.
std::string DescribeLayoutFaults(const std::vector<LayoutFault>& faults);

} // namespace tf
