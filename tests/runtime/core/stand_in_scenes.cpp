// This program links no game module: the scenes its tests load come from the stand-in build table.
#include "support/stand_in_scenes.h"

namespace tf::test {
namespace {

[[maybe_unused]] const bool kStandInScenes = AddStandInScenes();

} // namespace
} // namespace tf::test
