#ifdef __EMSCRIPTEN__
#include "runtime/services/fetch_connectivity.h"

#include <emscripten.h>

#include <map>
#include <memory>
#include <utility>

#include "runtime/core/log.h"
#include "runtime/services/http_connectivity.h"

namespace tf {
namespace {

// Checks waiting for the browser, by number. The queue is held weakly: an answer that comes after
// the services are gone is dropped.
struct Waiting {
  std::weak_ptr<MainThreadQueue> queue;
  std::function<void(bool)> done;
};
std::map<int, Waiting>& WaitingChecks() {
  static std::map<int, Waiting> checks;
  return checks;
}
int nextCheck = 1;

// One fetch; calls tf_web_connectivity_answer(id, online) once, by the time limit at the latest.
EM_JS(void, StartFetch, (int id, const char* address, double timeoutSeconds), {
  var url = UTF8ToString(address);
  var answered = false;
  var controller = typeof AbortController === 'function' ? new AbortController() : null;
  function answer(online) {
    if (answered) return;
    answered = true;
    clearTimeout(timer);
    Module['_tf_web_connectivity_answer'](id, online ? 1 : 0);
  }
  var timer = setTimeout(function () {
    if (controller) controller.abort();
    answer(false);
  }, Math.max(0, timeoutSeconds * 1000));
  var options = ({ method: 'GET', mode: 'no-cors', cache: 'no-store', credentials: 'omit' });
  if (controller) options.signal = controller.signal;
  try {
    fetch(url, options).then(function (response) {
      answer(true);
      if (response.body && response.body.cancel) response.body.cancel().catch(function () {});
    }, function () { answer(false); });
  } catch (e) {
    answer(false);
  }
});

} // namespace

void FetchConnectivity::Check(const std::string& address, double timeoutSeconds, std::function<void(bool online)> done) {
  if (!ParseWebAddress(address)) {
    if (!address.empty())
      Log::Error("Connectivity check: refused to request '{}': only http and https addresses are requested", address);
    context_.Deliver(0, [done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  int id = nextCheck++;
  WaitingChecks()[id] = {context_.queue, std::move(done)};
  StartFetch(id, address.c_str(), timeoutSeconds);
}

} // namespace tf

// Called by the page's fetch when a check has ended.
extern "C" EMSCRIPTEN_KEEPALIVE void tf_web_connectivity_answer(int id, int online) {
  auto& checks = tf::WaitingChecks();
  auto it = checks.find(id);
  if (it == checks.end()) return;
  tf::Waiting waiting = std::move(it->second);
  checks.erase(it);
  if (auto queue = waiting.queue.lock())
    queue->Post([done = std::move(waiting.done), online] {
      if (done) done(online != 0);
    });
}
#endif
