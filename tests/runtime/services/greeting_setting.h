#pragma once
// A text setting as a game declares its own (the runtime alone has none): "greeting", default
// "Roll out", declared once for the test program of the runtime's services.
#include "runtime/services/service_settings.h"

namespace tf::test {

inline const bool kGreetingSettingDeclared = [] {
  ServiceSettings::Declare({{"greeting", SettingKind::Text, "Roll out", "a game's text, for the services' tests"}});
  return true;
}();

} // namespace tf::test
