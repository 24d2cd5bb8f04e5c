/*
 * Builds the leaderboard screen in code and takes it away again. Open creates a canvas, puts this
 * component on it and fills it with texts and a button. The button and the back key both end in
 * Close, which destroys the game object carrying the component.
 */
#include "runtime/services/leaderboard_screen.h"

#include <fmt/format.h>

#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/ui/ui.h"

namespace tf {

TF_REGISTER_COMPONENT(LeaderboardScreen)

LeaderboardScreen* LeaderboardScreen::Open(const std::string& title, std::optional<int64_t> best,
                                           const std::vector<Entry>& reports) {
  GameObject* canvas = CreateUiCanvas("Leaderboard Screen", 850);
  MarkPersistent(*canvas);
  auto* screen = canvas->AddComponent<LeaderboardScreen>();
  Transform& root = canvas->transform();
  CreateUiImage("Backdrop", root, Color(0.07f, 0.09f, 0.06f, 0.96f), UiPlacement::Fill());
  CreateUiText("Heading", root, "LEADERBOARD", 90, UiPlacement::At({0.5f, 1}, {0, -200}, {1000, 130}));
  CreateUiText("Board", root, title, 40, UiPlacement::At({0.5f, 1}, {0, -300}, {1000, 60}))->color = Color(0.7f, 0.75f, 0.6f, 1);
  CreateUiText("Best Label", root, "Your best total score", 50, UiPlacement::At({0.5f, 1}, {0, -460}, {1000, 80}));
  // A missing best shows as "-", which keeps it apart from a real score of 0.
  CreateUiText("Best", root, best ? fmt::format("{}", *best) : "-", 120, UiPlacement::At({0.5f, 1}, {0, -590}, {1000, 150}))
      ->color = Color(0.95f, 0.82f, 0.35f, 1);
  CreateUiText("Recent Label", root, reports.empty() ? "No scores yet: win a level!" : "Latest scores", 46,
               UiPlacement::At({0.5f, 1}, {0, -760}, {1000, 70}));
  float y = -860;
  int shown = 0;
  // The reports come newest last, so walking backwards puts the latest on top. At most eight rows
  // fit the layout, 90 apart: the first at -860, the eighth at -1490.
  for (auto it = reports.rbegin(); it != reports.rend() && shown < 8; ++it, ++shown, y -= 90) {
    Text* row = CreateUiText(fmt::format("Report {}", shown + 1), root, fmt::format("{:>10}    {}", it->score, it->at), 42,
                             UiPlacement::At({0.5f, 1}, {0, y}, {900, 80}));
    row->color = Color(0.85f, 0.88f, 0.80f, 1);
  }
  Button* close = CreateUiButton("Close Leaderboard", root, "CLOSE", UiPlacement::At({0.5f, 0}, {0, 220}, {480, 150}));
  // The method is found by its name, so "Close" must match the name registered in Fields.
  close->onClick = ComponentCall{screen, "Close", std::nullopt};
  return screen;
}

void LeaderboardScreen::Update() {
  if (Input::GetBackKeyDown()) Close();
}

void LeaderboardScreen::Close() { Destroy(&gameObject()); }

} // namespace tf
