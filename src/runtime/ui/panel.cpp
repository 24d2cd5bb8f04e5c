/*
 * Passes the panel's operations on to its game object, which holds the shown state; the panel
 * itself stores none.
 */
#include "runtime/ui/panel.h"

#include "runtime/core/game_object.h"

namespace tf {

TF_REGISTER_COMPONENT(Panel)

void Panel::Show() { gameObject().SetShown(true); }
void Panel::Hide() { gameObject().SetShown(false); }
void Panel::Toggle() { gameObject().SetShown(!gameObject().shown()); }
bool Panel::isShown() const { return gameObject().shown(); }
bool Panel::isVisible() const { return gameObject().visibleInTree(); }

} // namespace tf
