/*
 * Classifies an object by the registered names of its components or by its tag, looking at the
 * object itself and not at its parents or children.
 */
#include "player/contact_kinds.h"

#include "player/object_tags.h"
#include "player/supporter_tank.h"
#include "runtime/core/component.h"
#include "runtime/core/component_type.h"

namespace tf {

bool CarriesComponent(const GameObject& object, std::string_view typeName) {
  for (const auto& c : object.components())
    if (c->Type().name == typeName) return true;
  return false;
}

bool IsPlayersSide(const GameObject& object) {
  for (std::string_view tag : {tags::Player, tags::Shelter, tags::Drone, tags::Boomerange, tags::Lesser})
    if (object.CompareTag(tag)) return true;
  // A supporter tank counts whatever its tag is.
  return object.GetComponent<SupporterTank>() != nullptr;
}

} // namespace tf
