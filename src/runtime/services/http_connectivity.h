#pragma once
// The connectivity check: an HTTP GET of the configured address that must answer with a status
// line of 2xx or 3xx within the time limit (https: the TLS port must accept a connection in time,
// since no TLS library is part of the build). Any failure — a bad address, no route, a refused
// connection, a slow or wrong answer — counts as offline. The request runs on a thread of its own
// (inline, bounded by the limit, without threads and in headless runs, whose frames must not depend
// on the network's latency); the answer reaches the main thread through the queue. Should the name lookup hang past the limit, Poll() (called at the start of every frame)
// answers "offline" once a second more has passed on the wall clock.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/services/connectivity.h"
#include "runtime/services/service_context.h"

namespace tf {

/// The parts of an http or https address; none for anything else.
struct WebAddress {
  bool https = false;
  std::string host;  // without brackets for an IPv6 literal
  int port = 80;
  std::string path = "/";
};
std::optional<WebAddress> ParseWebAddress(const std::string& address);

/// Blocking: true when `address` answers as above within `timeoutSeconds`.
bool ProbeAddress(const WebAddress& address, double timeoutSeconds);

class HttpConnectivity final : public Connectivity {
public:
  HttpConnectivity(ServiceContext context, bool threaded);
  ~HttpConnectivity() override;  // joins running checks (each ends within its limit)
  void Check(const std::string& address, double timeoutSeconds, std::function<void(bool online)> done) override;
  /// Main thread: answers "offline" for checks past their deadline.
  void Poll();

private:
  // Answers waiting for their check, by check number. Main thread only; the probe threads hold the
  // table by handle just to post their answer.
  struct Pending {
    struct Entry {
      std::function<void(bool)> done;
      std::chrono::steady_clock::time_point deadline;
    };
    std::map<int, Entry> answers;
    int next = 0;
  };
  static void Answer(Pending& pending, int id, bool online);

  ServiceContext context_;
  bool threaded_;
  std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

} // namespace tf
