#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/web/Ping.h"

namespace {

/// Polls as a frame would, until the probe ends or `seconds` of real time pass; the slowest
/// single poll is kept in `slowestPoll`.
bool PollUntilDone(Engine::PingProbe& probe, double seconds, std::chrono::steady_clock::duration* slowestPoll = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const auto before = std::chrono::steady_clock::now();
        const bool done = probe.Poll();
        if (slowestPoll) *slowestPoll = std::max(*slowestPoll, std::chrono::steady_clock::now() - before);
        if (done) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class OneMsProbe : public Engine::PingProbe {
public:
    bool Poll() override { return true; }
    int Time() const override { return 1; }
};

}  // namespace

TEST(Ping, LoopbackAnswersInWholeMillisecondsWithoutBlocking) {
    for (Engine::PingMethod method : {Engine::PingMethod::Auto, Engine::PingMethod::TcpConnect}) {
        std::unique_ptr<Engine::PingProbe> probe = Engine::Ping::StartReal("127.0.0.1", method);
        std::chrono::steady_clock::duration slowest{};
        ASSERT_TRUE(PollUntilDone(*probe, 3.0, &slowest));
        EXPECT_GE(probe->Time(), 0);
        EXPECT_LT(probe->Time(), 1000);
        // A poll only looks at the socket: even on a loaded machine it stays far below the probe's limit.
        EXPECT_LT(slowest, std::chrono::milliseconds(500));
        EXPECT_TRUE(probe->Poll());  // an ended probe stays ended
    }
    std::unique_ptr<Engine::PingProbe> v6 = Engine::Ping::StartReal("[::1]", Engine::PingMethod::TcpConnect);
    ASSERT_TRUE(PollUntilDone(*v6, 3.0));
    // ::1 may be missing in a container: then it fails, but it still ends.
}

TEST(Ping, IcmpMethodsTheSystemAllowsAnswerLoopback) {
    int allowed = 0;
    for (const auto& [method, type] :
         {std::pair{Engine::PingMethod::IcmpDatagram, SOCK_DGRAM}, std::pair{Engine::PingMethod::IcmpRaw, SOCK_RAW}}) {
        std::unique_ptr<Engine::PingProbe> probe = Engine::Ping::StartReal("127.0.0.1", method);
        ASSERT_TRUE(PollUntilDone(*probe, 3.0));
        const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
        if (fd < 0) {
            EXPECT_EQ(probe->Time(), -1);  // the system refuses this kind of socket: the probe fails at once
            continue;
        }
        ::close(fd);
        ++allowed;
        EXPECT_GE(probe->Time(), 0);
        EXPECT_LT(probe->Time(), 1000);
    }
    if (allowed == 0) GTEST_SKIP() << "this process may open no ICMP socket";
}

TEST(Ping, AnAddressThatIsNotNumericFailsAtOnce) {
    // Names are refused rather than resolved: resolving would wait on the name service.
    for (const char* address : {"game.example", "", "1.2.3.4/x", "[127.0.0.1"}) {
        std::unique_ptr<Engine::PingProbe> probe = Engine::Ping::StartReal(address);
        EXPECT_TRUE(probe->Poll()) << address;
        EXPECT_EQ(probe->Time(), -1) << address;
    }
}

TEST(Ping, AnInstalledStarterTakesEveryPingUntilRemoved) {
    std::vector<std::string> asked;
    Engine::Ping::SetStarter([&](const std::string& address) {
        asked.push_back(address);
        return std::make_unique<OneMsProbe>();
    });
    EXPECT_EQ(Engine::Ping::Start("10.0.0.1")->Time(), 1);
    Engine::Ping::SetStarter({});
    std::unique_ptr<Engine::PingProbe> real = Engine::Ping::Start("not an address");
    EXPECT_TRUE(real->Poll());
    EXPECT_EQ(real->Time(), -1);
    EXPECT_EQ(asked, std::vector<std::string>{"10.0.0.1"});
}
