/*
 * Checks at start-up that what the game needs is present and sums it up in one status string. The
 * member function gathers the facts on the calling thread, the free function of the same name
 * tests them on the worker, and the queue carries the string back to `done`.
 */
#include "runtime/services/local_app_services.h"

#include <fstream>

#include "runtime/audio/audio_mixer.h"
#include "runtime/core/engine.h"
#include "runtime/core/paths.h"
#include "runtime/render/font.h"

namespace tf {

std::string CheckDependencies(const DependencyFacts& facts) {
  std::vector<std::string> missing;
  // The error_code overloads report a failed lookup as "not there" instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(facts.assetsDir / "scenes", ec))
    missing.push_back("assets folder " + (facts.assetsDir / "scenes").string());
  bool font = false;
  for (const auto& f : facts.fontCandidates) font = font || std::filesystem::is_regular_file(f, ec);
  if (!font) missing.push_back("a font (DejaVu Sans)");
  {
    // Creating a real file tests what a look at permission bits could miss, such as a read-only
    // disk. The folder is made first, so its absence on a first run is no failure.
    std::filesystem::path probe = facts.dataDir / ".write-check";
    std::filesystem::create_directories(facts.dataDir, ec);
    std::ofstream out(probe);
    out << "ok";
    bool writable = bool(out);
    out.close();
    std::filesystem::remove(probe, ec);
    if (!writable) missing.push_back("a writable data folder " + facts.dataDir.string());
  }
  if (facts.windowed && facts.audioDevices <= 0) missing.push_back("an audio output device");
  if (missing.empty()) return AppServices::kAvailable;
  std::string status = "missing: ";
  // Two gaps read "missing: a font (DejaVu Sans); an audio output device".
  for (size_t i = 0; i < missing.size(); ++i) status += (i ? "; " : "") + missing[i];
  return status;
}

LocalAppServices::LocalAppServices(ServiceContext context, bool windowed) : context_(std::move(context)), windowed_(windowed) {}

void LocalAppServices::CheckDependencies(std::function<void(const std::string& status)> done) {
  DependencyFacts facts{Paths::AssetsDir(), Fonts::Candidates(), context_.dataDir, windowed_, 0};
  if (windowed_) {
    // What counts is the device the mixer plays on, not what a driver can list.
    Engine* engine = Engine::TryCurrent();
    AudioMixer* mixer = engine ? engine->Get<AudioMixer>() : nullptr;
    facts.audioDevices = mixer && mixer->deviceOpen() ? 1 : 0;
  }
  // The worker is held weakly: once it is gone the check is dropped and `done` is not called.
  std::shared_ptr<ServiceWorker> worker = context_.worker.lock();
  if (!worker) return;
  // The status string is made on the worker; only it crosses back.
  worker->Post(0, [queue = context_.queue, facts, done = std::move(done)]() mutable {
    // The tf:: is needed, since the member function of the same name would hide the free one here.
    std::string status = tf::CheckDependencies(facts);
    queue->Post([status, done = std::move(done)] {
      if (done) done(status);
    });
  });
}

} // namespace tf
