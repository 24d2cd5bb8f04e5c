// The connectivity check against a server on the loopback address that the test starts.
#include "runtime/services/http_connectivity.h"

#include <chrono>
#include <thread>

#include "runtime/services/services_test.h"
#include "support/loopback_http_server.h"

namespace tf::test {
namespace {

TEST(WebAddress, OnlyWellFormedHttpAndHttpsAddressesAreRequested) {
  struct Case {
    const char* address;
    bool ok;
    bool https;
    const char* host;
    int port;
    const char* path;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/generate_204", true, false, "127.0.0.1", 8080, "/generate_204"},
      {"https://example.org", true, true, "example.org", 443, "/"},
      {"http://[::1]:81/x?y=1#frag", true, false, "::1", 81, "/x?y=1"},
      {"HTTP://example.org?q", true, false, "example.org", 80, "/?q"},
      {"ftp://example.org", false},
      {"file:///etc/passwd", false},
      {"http://user:secret@example.org/", false},
      {"http://example.org:0/", false},
      {"http://example.org:99999/", false},
      {"http://exa mple.org/", false},
      {"http://example.org/a b", false},
      {"http://example.org/a\r\nHost: evil", false},
      {"http://[::1/", false},
  };
  for (const Case& c : cases) {
    auto a = ParseWebAddress(c.address);
    ASSERT_EQ(bool(a), c.ok) << c.address;
    if (!a) continue;
    EXPECT_EQ(a->https, c.https) << c.address;
    EXPECT_EQ(a->host, c.host) << c.address;
    EXPECT_EQ(a->port, c.port) << c.address;
    EXPECT_EQ(a->path, c.path) << c.address;
  }
}

class ConnectivityTest : public ServicesTest, public ::testing::WithParamInterface<bool> {
protected:
  std::optional<bool> CheckNow(const std::string& address, double timeout = 2) {
    PlatformServices& s = PlatformServices::Get();
    std::optional<bool> online;
    s.connectivity().Check(address, timeout, [&](bool o) { online = o; });
    // Frames of real time: the probe runs against a real socket.
    for (int i = 0; i < 2000 && !online; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return online;
  }
};

TEST_P(ConnectivityTest, AServerThatAnswersMeansOnline) {
  AddServices({}, GetParam(), GetParam());
  LoopbackHttpServer server("204 No Content");
  EXPECT_EQ(CheckNow(server.address()), true);
  EXPECT_EQ(server.requests(), 1);
}

TEST_P(ConnectivityTest, EveryFailureIsOffline) {
  AddServices({}, GetParam(), GetParam());
  {
    LoopbackHttpServer error("500 Internal Server Error");
    EXPECT_EQ(CheckNow(error.address()), false);
  }
  int closedPort = 0;
  {
    LoopbackHttpServer gone;
    closedPort = gone.port();
  }
  EXPECT_EQ(CheckNow("http://127.0.0.1:" + std::to_string(closedPort) + "/"), false);
  EXPECT_EQ(CheckNow(""), false);
}

TEST_P(ConnectivityTest, AServerThatNeverAnswersIsOfflineWithinTheLimit) {
  AddServices({}, GetParam(), GetParam());
  LoopbackHttpServer silent("200 OK", true);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CheckNow(silent.address(), 0.3), false);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_P(ConnectivityTest, OtherSchemesAreRefusedWithALogLine) {
  AddServices({}, GetParam(), GetParam());
  EXPECT_EQ(CheckNow("file:///etc/passwd"), false);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("only http and https addresses are requested"), std::string::npos);
}

// A server that accepts and never answers, with the longest time limit there is: the probe waits
// on its own thread, so the headless frames go on at once, and ending the game cancels it
// instead of waiting out the limit. (The margins are generous: the waits are bounded by design at
// nothing for a frame and 0.2 s for the end; docs/services.md has the measured figures.)
class SilentServerTest : public ServicesTest {};

TEST_F(SilentServerTest, NeitherAHeadlessFrameNorTheEndWaitsForTheProbe) {
  using Clock = std::chrono::steady_clock;
  LoopbackHttpServer silent("200 OK", true);
  PlatformServices& services = AddServices({}, false, false);
  std::optional<bool> online;
  services.connectivity().Check(silent.address(), 60, [&](bool o) { online = o; });
  const Clock::time_point start = Clock::now();
  Step(10);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "a frame waited for the probe";
  EXPECT_FALSE(online);
  EXPECT_TRUE(services.connectivityWaiting());

  // A probe of its own, ended while it waits on a server of its own (which serves one connection
  // at a time, and counts one once it has taken it).
  LoopbackHttpServer alsoSilent("200 OK", true);
  auto queue = std::make_shared<MainThreadQueue>();
  auto worker = std::make_shared<ServiceWorker>(true);
  auto probe = std::make_unique<HttpConnectivity>(ServiceContext{queue, worker, dir.path(), nullptr});
  probe->Check(alsoSilent.address(), 60, {});
  for (int i = 0; i < 5000 && alsoSilent.requests() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(alsoSilent.requests(), 1);
  const Clock::time_point end = Clock::now();
  probe.reset();
  EXPECT_LT(Clock::now() - end, std::chrono::seconds(10)) << "the end waited for the probe";
}

// Threaded: the service worker on a thread of its own; inline: without (the probe has its thread
// in both).
INSTANTIATE_TEST_SUITE_P(Modes, ConnectivityTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Threaded") : std::string("Inline"); });

} // namespace
} // namespace tf::test
