#include "app/game_setup.h"

#include <cstdio>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"

namespace tf {

void RegisterGameScenes() {}

int RunToolCommand(const Options& options, const std::vector<std::string>&) {
  std::fprintf(stderr, "treadfire: unknown command '%s'\n\n%s", options.command.front().c_str(), UsageText().c_str());
  return 2;
}

int RunDataCheckCommand(const Options&) {
  std::puts("data check: no data loader yet");
  return 0;
}

void SetUpRun(Engine&, const Options&) {}

} // namespace tf
