#include "app/web/browser_run.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "app/window_run.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/storage_flush.h"

namespace tf {
namespace {

// Everything the page's frames need, alive until the page goes away.
struct BrowserSession {
  BrowserSession(std::unique_ptr<Engine> e, RenderSystem& renderer, const Options& o,
                 std::chrono::steady_clock::time_point start)
      : options(o), engine(std::move(e)), run(*engine, renderer, options, start) {}

  Options options;
  std::unique_ptr<Engine> engine;
  WindowRun run;
  FlushQueue flush{[] { EM_ASM(Module.treadfireFlush()); },
                   [](double seconds) { emscripten_async_call(RetryFlush, nullptr, int(seconds * 1000)); }};

  static void RetryFlush(void*);
};

BrowserSession*& Session() {
  static BrowserSession* session = nullptr;
  return session;
}

void BrowserSession::RetryFlush(void*) {
  if (BrowserSession* s = Session()) s->flush.RetryDue();
}

void BrowserFrame() {
  BrowserSession* s = Session();
  if (!s || s->run.Frame()) return;
  emscripten_cancel_main_loop();
  s->run.Finish();
  // A page cannot close itself: it offers to start again.
  EM_ASM(if (Module.treadfireEnded) Module.treadfireEnded());
}

} // namespace

int RunInBrowser(std::unique_ptr<Engine> engine, RenderSystem& renderer, const Options& options,
                 std::chrono::steady_clock::time_point start) {
  auto* session = new BrowserSession(std::move(engine), renderer, options, start);  // lives with the page
  Session() = session;
  std::string error;
  if (!session->run.Open(error)) {
    Log::Error("The game cannot draw on this page: {}", error);
    return 1;
  }
  StorageFlush::SetHandler([] {
    if (BrowserSession* s = Session()) s->flush.Request();
  });
  // Start-up may have written files already (the log, a save repaired from its backup).
  session->flush.Request();
  emscripten_set_main_loop(BrowserFrame, 0, false);  // 0: at the display's rate
  return 0;
}

} // namespace tf

// Called by pre.js when a flush of the data folder has ended.
extern "C" EMSCRIPTEN_KEEPALIVE void tf_web_storage_flushed(int ok, const char* error) {
  if (tf::BrowserSession* s = tf::Session()) s->flush.Finished(ok != 0, error ? error : "");
}
