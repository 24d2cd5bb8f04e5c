#include "app/web/browser_run.h"

#include <emscripten.h>

#include <optional>
#include <string>
#include <utility>

#include "app/drawing_scale_probe.h"
#include "app/window_run.h"
#include "levels/level_run.h"
#include "platform/install_services.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/storage_flush.h"

namespace tf {
namespace {

// The screen's device pixel ratio, and the scale the page's address asks for (0: none; the page
// has checked it).
double DevicePixelRatio() { return EM_ASM_DOUBLE(return window.devicePixelRatio || 1); }
double AskedScale() { return EM_ASM_DOUBLE(return Module.treadfireAskedScale || 0); }

// The scale SDL sizes the canvas by (tf_web_drawing_scale); 1 until the session has its probe.
double& DrawingScale() {
  static double scale = 1;
  return scale;
}

// SDL sizes the canvas's backing store at its CSS size times the ratio it asks emscripten for,
// which drawing_scale.js answers with tf_web_drawing_scale. A resize event makes SDL ask again and
// resize the canvas; the window then reports its new output size like any resize.
void ApplyDrawingScale(double scale) {
  DrawingScale() = scale;
  EM_ASM(window.dispatchEvent(new Event('resize')));
}

DrawingScaleProbe MakeProbe(const Options& options) {
  const double ratio = DevicePixelRatio();
  if (options.renderer && *options.renderer == "software")
    return DrawingScaleProbe::Fixed(ratio, 1, "drawn in software at CSS pixels");
  if (double asked = AskedScale(); asked > 0) return DrawingScaleProbe::Fixed(ratio, asked, "set by the page's address");
  return DrawingScaleProbe(ratio);
}

// Everything the page's frames need, alive until the page goes away.
struct BrowserSession {
  BrowserSession(std::unique_ptr<Engine> e, RenderSystem& renderer, const Options& o,
                 std::chrono::steady_clock::time_point start)
      : options(o), engine(std::move(e)), run(*engine, renderer, options, start), scale(MakeProbe(options)) {}

  Options options;
  std::unique_ptr<Engine> engine;
  WindowRun run;
  DrawingScaleProbe scale;
  double lastFrameMs = 0;  // emscripten_get_now() at the last frame (0: none yet)
  std::string scene;       // the active scene at the last frame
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

// The splash and the consent scene draw little: judged there, a scale the menus and levels cannot
// keep up with would pass.
bool IsStartUpScene(const std::string& name) { return name == LevelRunSystem::kFirstScene || name == kConsentScene; }

// Feeds the probe the time since the last frame and follows the scale it picks.
void WatchDrawingScale(BrowserSession& s) {
  const double now = emscripten_get_now();
  const double before = s.scale.scale();
  if (const std::string& scene = s.engine->activeScene().name(); scene != s.scene) {
    s.scene = scene;
    s.scale.SceneChanged();
  }
  std::optional<std::string> line;
  if (s.lastFrameMs > 0 && !IsStartUpScene(s.scene)) line = s.scale.FrameInterval(now - s.lastFrameMs);
  s.lastFrameMs = now;
  if (s.scale.scale() != before) ApplyDrawingScale(s.scale.scale());
  if (line) Log::Info(*line);
}

void BrowserFrame() {
  BrowserSession* s = Session();
  if (!s) return;
  WatchDrawingScale(*s);
  if (s->run.Frame()) return;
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
  DrawingScale() = session->scale.scale();  // read by SDL as it makes the window
  session->run.AllowHighDpi();
  if (!session->run.Open(error)) {
    Log::Error("The game cannot draw on this page: {}", error);
    return 1;
  }
  if (!session->run.drawsOnGpu() && session->scale.scale() != 1) {
    // No GPU after all: SDL's window framebuffer is at CSS pixels.
    session->scale = DrawingScaleProbe::Fixed(session->scale.devicePixelRatio(), 1, "drawn in software at CSS pixels");
    ApplyDrawingScale(1);
  }
  if (session->scale.settled()) Log::Info(session->scale.Report());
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

// The canvas's pixels per CSS pixel (drawing_scale.js hands it to SDL).
extern "C" EMSCRIPTEN_KEEPALIVE double tf_web_drawing_scale() { return tf::DrawingScale(); }
