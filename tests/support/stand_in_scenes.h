#pragma once
// A build table of scenes for the runtime's own test programs. The runtime's scene table starts
// empty and the game adds its own (a program that links the game has that one); these programs
// link no game module, so the scenes their tests load by name or index come from here. Call
// `AddStandInScenes()` from a static initializer of the program.
#include <iterator>

#include "runtime/core/scene_table.h"

namespace tf::test {

/// Names by build index: "Preload" 0, "Intro" 1, "Main Menu" 2, "Level 0" 3.
inline bool AddStandInScenes() {
  const char* names[] = {"Preload", "Intro", "Main Menu", "Level 0"};
  for (int i = 0; i < int(std::size(names)); ++i) SceneTable::AddScene(names[i], i);
  return true;
}

} // namespace tf::test
