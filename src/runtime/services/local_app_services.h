#pragma once
// The start-up dependency check: the assets folder holds scenes/, a font is found, the data folder
// is writable, and (in the window build) an audio output device exists. What the main thread
// knows (paths, devices) is gathered at the call; the file checks run on the worker thread; the
// status ("available", or "missing: …; …") comes back through the queue.
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/services/app_services.h"
#include "runtime/services/service_context.h"

namespace tf {

struct DependencyFacts {
  std::filesystem::path assetsDir;
  std::vector<std::filesystem::path> fontCandidates;
  std::filesystem::path dataDir;
  bool windowed = false;
  int audioDevices = 0;  // output devices open for the game's sound (window build only)
};

/// Blocking: "available" when every dependency is there, else "missing: " and what is missing.
std::string CheckDependencies(const DependencyFacts& facts);

class LocalAppServices final : public AppServices {
public:
  LocalAppServices(ServiceContext context, bool windowed);
  void CheckDependencies(std::function<void(const std::string& status)> done) override;

private:
  ServiceContext context_;
  bool windowed_;
};

} // namespace tf
