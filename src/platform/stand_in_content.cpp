#include "platform/stand_in_content.h"

#include "runtime/ui/ui.h"

namespace tf {
namespace {

const Color kOlive(0.33f, 0.42f, 0.20f, 1);
const Color kOliveDark(0.21f, 0.27f, 0.12f, 1);

// A top-down toy tank from rectangles, driving to the right: tracks, hull, turret, barrel.
// Returns its root.
UiRect* BuildToyTank(Transform& parent) {
  UiRect* tank = CreateUiObject("Toy Tank", parent, UiPlacement::At({0.5f, 0.5f}, {0, 0}, {210, 170}));
  Transform& t = tank->transform();
  // The offset of 18 is half the height of 36, which keeps the track inside the tank's top edge.
  CreateUiImage("Track Top", t, kOliveDark, UiPlacement::At({0.5f, 1}, {0, -18}, {210, 36}));
  CreateUiImage("Track Bottom", t, kOliveDark, UiPlacement::At({0.5f, 0}, {0, 18}, {210, 36}));
  CreateUiImage("Hull", t, kOlive, UiPlacement::At({0.5f, 0.5f}, {0, 0}, {180, 110}));
  // Centred at 110 and 150 wide, it spans 35 to 185, so it sticks out 80 beyond the tank's half
  // width of 105.
  CreateUiImage("Barrel", t, kOliveDark, UiPlacement::At({0.5f, 0.5f}, {110, 0}, {150, 24}));
  CreateUiImage("Turret", t, Color(0.42f, 0.53f, 0.26f, 1), UiPlacement::At({0.5f, 0.5f}, {-5, 0}, {90, 90}));
  return tank;
}

} // namespace

StandInContent TreadfireStandInContent() {
  StandInContent content;
  content.sponsorHeadline = "TREADFIRE TANK PARADE";
  content.sponsorPitch = "Sixteen tanks. Forty levels.\nOne road north.";
  content.sponsorPicture = BuildToyTank;
  content.reviewQuestion = "Enjoying Treadfire?";
  return content;
}

} // namespace tf
