// The game's build table of scenes, by build index: the scene names the progress record switches
// between. Registered at start-up from a static initializer, as components are, so every program
// that links the game knows them; the runtime's scene table itself starts empty.
#include <iterator>

#include "runtime/core/scene_table.h"

namespace tf {
namespace {

bool RegisterBuildTable() {
  // 9 + stage group: the ordinary level scenes of even groups, the boss scenes of odd ones.
  const char* names[] = {"Preload",  "gdbr",     "Main Menu", "Level Selector", "Tank Selector",
                         "Garage 0", "Garage 1", "Garage 2",  "Garage 3",       "Level 0",
                         "Boss 1",   "Level 2",  "Boss 3",    "Level 4",        "Boss 5",
                         "Level 6",  "Boss 7"};
  for (int i = 0; i < int(std::size(names)); ++i) SceneTable::AddScene(names[i], i);
  return true;
}

[[maybe_unused]] const bool registered = RegisterBuildTable();

} // namespace
} // namespace tf
