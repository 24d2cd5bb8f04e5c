/*
 * Works through the object's own active flag, so Toggle flips that flag even while a hidden parent
 * keeps the panel out of sight.
 */
#include "runtime/ui/panel.h"

#include "runtime/core/game_object.h"

namespace tf {

TF_REGISTER_COMPONENT(Panel)

void Panel::Show() { gameObject().SetActive(true); }
void Panel::Hide() { gameObject().SetActive(false); }
void Panel::Toggle() { gameObject().SetActive(!gameObject().activeSelf()); }
bool Panel::isShown() const { return gameObject().activeSelf(); }
bool Panel::isVisible() const { return gameObject().activeInHierarchy(); }

} // namespace tf
