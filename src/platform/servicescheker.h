#pragma once
// `servicescheker`: on creation, starts the app services' check of what the game needs at run
// time. Its answer reaches the main thread: "available" stores the default app handle; anything
// else is logged with its status, and the game runs on.
#include <optional>
#include <string>

#include "runtime/core/component.h"

namespace tf {

class servicescheker final : public Component {
  TF_COMPONENT(servicescheker)
public:
  template <class F> static void Fields(F&) {}

  /// The default app handle once the check succeeded (the name of the app).
  std::optional<std::string> app;
  /// The check's status once it has come.
  std::optional<std::string> status;

  void OnCreate() override;
};

} // namespace tf
