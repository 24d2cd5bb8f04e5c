/*
 * Tests whether an address answers in time, with plain POSIX sockets and one thread for each
 * check. Check files the callback in the pending table under a new number, then starts a thread
 * that runs ProbeAddress and posts the result to the main-thread queue. That posted result and
 * Poll compete for the same entry, and Answer removes it before calling back, so a callback runs
 * at most once. The threads hold the table and the cancel pipe by shared handle, because a thread
 * left behind at exit can outlive the HttpConnectivity object.
 */
#include "runtime/services/http_connectivity.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/services/service_settings.h"

namespace tf {
namespace {

using Clock = std::chrono::steady_clock;

// Held at 0 because poll() takes a negative timeout as "wait without limit".
int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? int(left) : 0;
}

struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) close(fd);
  }
};

/// Waits until `fd` is ready for `events` (true), the deadline passes or `cancel` becomes
/// readable (false: the game is ending).
bool WaitReady(int fd, short events, Clock::time_point deadline, int cancel) {
  pollfd p[2] = {{fd, events, 0}, {cancel, POLLIN, 0}};
  for (;;) {
    // The time left is worked out anew on each pass, so a signal cannot stretch the wait past the
    // deadline. Without a cancel descriptor only the first entry is polled.
    const int n = poll(p, cancel >= 0 ? 2 : 1, MillisecondsLeft(deadline));
    if (n < 0 && errno == EINTR) continue;
    // A hang-up or error counts as ready, so that the caller's next socket call reports it. A
    // readable cancel end wins even when the socket is ready too.
    return n > 0 && (p[0].revents & (events | POLLHUP | POLLERR)) && !(cancel >= 0 && p[1].revents);
  }
}

bool ConnectWithin(Socket& s, const addrinfo& ai, Clock::time_point deadline, int cancel) {
  s.fd = socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC, ai.ai_protocol);
  if (s.fd < 0) return false;
  // Non-blocking, so that connect() returns at once with EINPROGRESS and the wait for the
  // connection is bounded by the deadline.
  fcntl(s.fd, F_SETFL, fcntl(s.fd, F_GETFL) | O_NONBLOCK);
  if (connect(s.fd, ai.ai_addr, ai.ai_addrlen) == 0) return true;
  if (errno != EINPROGRESS) return false;
  if (!WaitReady(s.fd, POLLOUT, deadline, cancel)) return false;
  int error = 0;
  socklen_t length = sizeof error;
  // A socket also becomes writable when its connection has failed; only SO_ERROR tells the two
  // apart.
  return getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool SendAll(int fd, const std::string& text, Clock::time_point deadline, int cancel) {
  size_t sent = 0;
  while (sent < text.size()) {
    if (!WaitReady(fd, POLLOUT, deadline, cancel)) return false;
    // send() may take only part of the text, hence the loop. MSG_NOSIGNAL turns a connection
    // closed by the peer into an error return instead of a SIGPIPE, which would by default end the
    // process.
    ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += size_t(n);
  }
  return true;
}

// Reads up to the end of the status line and tells whether it is "HTTP/1.x 2xx" or "3xx".
bool ReadGoodStatus(int fd, Clock::time_point deadline, int cancel) {
  std::string line;
  // The line may arrive in pieces. The limit is tested before each read of up to 256 bytes, so at
  // most 511 + 256 = 767 bytes are gathered from a server that sends no line end.
  while (line.find("\r\n") == std::string::npos && line.size() < 512) {
    if (!WaitReady(fd, POLLIN, deadline, cancel)) return false;
    char buffer[256];
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    line.append(buffer, size_t(n));
  }
  // In "HTTP/1.1 204" the space is at index 8 and the first digit of the status at index 9; 12
  // characters is the shortest line with a whole status.
  if (line.rfind("HTTP/1.", 0) != 0 || line.size() < 12 || line[8] != ' ') return false;
  return line[9] == '2' || line[9] == '3';
}

} // namespace

// Splits by hand: "host:8080?x#y" after the scheme gives host "host", port 8080 and path "/?x",
// since a query needs a leading slash and a fragment is not sent.
std::optional<WebAddress> ParseWebAddress(const std::string& address) {
  if (!IsWebAddress(address)) return std::nullopt;
  WebAddress a;
  size_t schemeEnd = address.find("://");
  // The scheme is told by its length alone ("https" has 5 letters), which relies on the test
  // above.
  a.https = schemeEnd == 5;
  a.port = a.https ? 443 : 80;
  std::string rest = address.substr(schemeEnd + 3);
  size_t slash = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, slash);
  if (slash != std::string::npos) {
    a.path = rest.substr(slash);
    if (a.path[0] != '/') a.path = "/" + a.path;
    a.path = a.path.substr(0, a.path.find('#'));
  }
  if (authority.find('@') != std::string::npos) return std::nullopt;  // no credentials in a setting
  std::string port;
  // An IPv6 literal contains colons itself, so its port is looked for only after the closing
  // bracket.
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    a.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return std::nullopt;
      port = authority.substr(close + 2);
    }
  } else {
    size_t colon = authority.find(':');
    a.host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  if (a.host.empty()) return std::nullopt;
  for (char ch : a.host)
    if (ch <= ' ' || ch == '/' || ch == '\\') return std::nullopt;
  if (!port.empty()) {
    int p = 0;
    for (char ch : port) {
      // Testing p before it grows keeps it at 65535 * 10 + 9 at most, so a long run of digits
      // cannot overflow the int; the range test after the loop refuses what is still too large.
      if (ch < '0' || ch > '9' || p > 65535) return std::nullopt;
      p = p * 10 + (ch - '0');
    }
    if (p < 1 || p > 65535) return std::nullopt;
    a.port = p;
  }
  for (char ch : a.path)
    if (ch <= ' ' || ch == 127) return std::nullopt;  // nothing that could end the request line
  return a;
}

// NaN and negative limits fail the comparison and become 0; 7200 becomes 3600.
Clock::duration ProbeLimit(double timeoutSeconds) {
  // The setting's range already holds it; a limit that is no number, or beyond an hour, must still
  // never reach the integer conversion of the clock (undefined past its range).
  const double seconds = timeoutSeconds > 0 ? std::min(timeoutSeconds, 3600.0) : 0.0;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool ProbeAddress(const WebAddress& address, double timeoutSeconds, int cancel) {
  Clock::time_point deadline = Clock::now() + ProbeLimit(timeoutSeconds);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string port = std::to_string(address.port);
  // The deadline cannot interrupt the lookup, but the time it takes counts: after a slow one the
  // loop below may not run at all. All addresses found share the one deadline.
  if (getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return false;
  bool online = false;
  for (addrinfo* ai = found; ai && !online && MillisecondsLeft(deadline) > 0; ai = ai->ai_next) {
    Socket s;
    if (!ConnectWithin(s, *ai, deadline, cancel)) continue;
    if (address.https) {
      online = true;  // the TLS port answered; a TLS handshake is beyond this build
      break;
    }
    // ParseWebAddress took the brackets off an IPv6 literal; the Host header needs them back.
    bool literal6 = address.host.find(':') != std::string::npos;
    std::string host = literal6 ? "[" + address.host + "]" : address.host;
    std::string request = fmt::format("GET {} HTTP/1.0\r\nHost: {}:{}\r\nUser-Agent: Treadfire\r\nConnection: close\r\n\r\n",
                                      address.path, host, address.port);
    online = SendAll(s.fd, request, deadline, cancel) && ReadGoodStatus(s.fd, deadline, cancel);
  }
  freeaddrinfo(found);
  return online;
}

HttpConnectivity::Probes::Probes() {
  // Without a pipe both ends stay -1: the probes then run uncancelled to their own deadline.
  if (pipe2(cancel, O_CLOEXEC) != 0) cancel[0] = cancel[1] = -1;
}

HttpConnectivity::Probes::~Probes() {
  for (int fd : cancel)
    if (fd >= 0) close(fd);
}

HttpConnectivity::HttpConnectivity(ServiceContext context) : context_(std::move(context)) {}

HttpConnectivity::~HttpConnectivity() {
  // Every probe's waits end at once; one stuck in a name lookup (which nothing can interrupt) is
  // left to end by itself, holding only what it shares with us by handle: quitting never waits
  // more than kLongestExitWait for the network.
  if (probes_->cancel[1] >= 0) {
    const char stop = 1;
    // Nobody reads this byte, so the pipe stays readable and one write ends the waits of all
    // probes, later ones included.
    [[maybe_unused]] ssize_t written = write(probes_->cancel[1], &stop, 1);
  }
  std::unique_lock lock(probes_->mutex);
  probes_->ended.wait_for(lock, kLongestExitWait, [&] { return probes_->running == 0; });
  const bool allEnded = probes_->running == 0;
  lock.unlock();
  // A count of 0 means each probe has posted its answer, so the joins are short. Otherwise all are
  // detached, since destroying a joinable std::thread terminates the program.
  for (std::thread& t : threads_) {
    if (allEnded) t.join();
    else t.detach();
  }
}

void HttpConnectivity::Answer(Pending& pending, int id, bool online) {
  auto it = pending.answers.find(id);
  if (it == pending.answers.end()) return;  // answered already (the probe or the deadline)
  // Taken out before the call, so that the callback may start another check and waiting() no
  // longer counts this one.
  std::function<void(bool)> done = std::move(it->second.done);
  pending.answers.erase(it);
  if (done) done(online);
}

void HttpConnectivity::Poll() {
  Clock::time_point now = Clock::now();
  // Collected first, because Answer erases from the map and a callback may add to it.
  std::vector<int> late;
  for (const auto& [id, entry] : pending_->answers)
    if (entry.deadline <= now) late.push_back(id);
  for (int id : late) Answer(*pending_, id, false);
}

void HttpConnectivity::Check(const std::string& address, double timeoutSeconds, std::function<void(bool online)> done) {
  int id = pending_->next++;
  // One second beyond the probe's own limit: with 5 seconds the probe gives up at 5 and Poll steps
  // in at 6.
  pending_->answers[id] = {std::move(done), Clock::now() + ProbeLimit(timeoutSeconds) + std::chrono::seconds(1)};
  std::optional<WebAddress> parsed = ParseWebAddress(address);
  if (!parsed) {
    if (!address.empty())
      Log::Error("Connectivity check: refused to request '{}': only http and https addresses are requested", address);
    context_.Deliver(0, [p = pending_, id] { Answer(*p, id, false); });
    return;
  }
  {
    std::lock_guard lock(probes_->mutex);
    // Counted here and not in the thread, so that the destructor also waits for a probe that has
    // not begun to run.
    ++probes_->running;
  }
  threads_.emplace_back([queue = context_.queue, p = pending_, probes = probes_, id, target = *parsed, timeoutSeconds] {
    bool online = ProbeAddress(target, timeoutSeconds, probes->cancel[0]);
    queue->Post([p, id, online] { Answer(*p, id, online); });
    std::lock_guard lock(probes->mutex);
    --probes->running;
    probes->ended.notify_all();
  });
}

} // namespace tf
