#pragma once
// The connectivity check: an HTTP GET of the configured address that must answer with a status
// line of 2xx or 3xx within the time limit (https: the TLS port must accept a connection in time,
// since no TLS library is part of the build). Any failure — a bad address, no route, a refused
// connection, a slow or wrong answer — counts as offline. The request always runs on a thread of
// its own, so no frame ever waits for the network (headless runs included), and the answer reaches
// the main thread through the queue. Should the name lookup hang past the limit, Poll() (called at
// the start of every frame) answers "offline" once a second more has passed on the wall clock.
// Ending the game cancels the probes still running and waits at most kLongestExitWait for them.
#include <chrono>
#include <condition_variable>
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

/// Blocking: true when `address` answers as above within `timeoutSeconds` (held to 0 … 3600 s);
/// false at once when `cancel` (a descriptor, or -1) becomes readable.
bool ProbeAddress(const WebAddress& address, double timeoutSeconds, int cancel = -1);

class HttpConnectivity final : public Connectivity {
public:
  static constexpr std::chrono::milliseconds kLongestExitWait{200};

  explicit HttpConnectivity(ServiceContext context);
  /// Cancels the running probes; joins them, or after kLongestExitWait leaves the ones still in a
  /// name lookup to end by themselves.
  ~HttpConnectivity() override;
  void Check(const std::string& address, double timeoutSeconds, std::function<void(bool online)> done) override;
  bool waiting() const override { return !pending_->answers.empty(); }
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

  // What the probe threads share with the owner: the pipe that cancels them and their count.
  struct Probes {
    Probes();
    ~Probes();
    int cancel[2] = {-1, -1};  // readable end, writable end
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
  };

  ServiceContext context_;
  std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
  std::shared_ptr<Probes> probes_ = std::make_shared<Probes>();
  std::vector<std::thread> threads_;  // main thread only
};

} // namespace tf
