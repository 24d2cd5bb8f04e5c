#pragma once
// Contact rules sometimes depend on what another object is while that kind lives in a module that
// comes later than the rule's own (a bullet passes over mines, which are the enemies' module's).
// Such kinds are told by the name they are registered under (the name the data files use), so the
// rule needs no header of the later module. Also: which objects are the player's side.
#include <string_view>

#include "runtime/core/game_object.h"

namespace tf {

/// Whether `object` itself carries an enabled-or-not component registered as `typeName`.
bool CarriesComponent(const GameObject& object, std::string_view typeName);

/// Objects of the player's side that hazards launched for the player must spare: the tank, its
/// shield, drones, boomerang blades and laser, and supporter tanks.
bool IsPlayersSide(const GameObject& object);

} // namespace tf
