// A client of the room server for the replication tests: connects to 127.0.0.1:<port> and either
// drives its own car ("drive": Car<own id>, along +x at 20 m/s for 3 s from 3 s after connecting)
// or follows another's ("watch <id>": a receiver for Car<id>). Every frame it prints
// "@f <steady ns at the frame's start> <LocalTime> <ServerTime> <car x> <driven x>"; after
// connecting, "@id <own client id>". Its own clock starts at zero, unlike the server's.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/time/Clock.h"
#include "netformat/transport/ClientNetworkTransform.h"
#include "tests/netformat/transport/RecordingPortal.h"

namespace {

constexpr double DriveStart = 3.0;  // s after connecting
constexpr double DriveTime = 3.0;   // s
constexpr double Speed = 20.0;      // m/s
constexpr double RunTime = 8.5;     // s after connecting

/// Drives the car along +x by the network's local time.
class Driver final : public Engine::Component {
public:
    Engine::NetworkManager* net = nullptr;
    double start = 0;
    double x = 0;
    void Update() override {
        const double t = std::min(std::max(net->LocalTime() - start, 0.0), DriveTime);
        x = Speed * t;
        GetGameObject().SetPosition({static_cast<float>(x), 0, 0});
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int port = std::stoi(argv[1]);
    const std::string role = argv[2];
    const std::string follow = argc > 3 ? argv[3] : "";
    Engine::Log::SetTerminalOutput(false);
    auto& portal = TransportTest::MakePortal<1>(false);
    portal.StartClient("127.0.0.1", port);

    Engine::RealClock clock(60);
    clock.NextFrame();  // the first frame would count the time since the steady clock's start
    Engine::GameObject* car = nullptr;
    Driver* driver = nullptr;
    double connectedAt = -1;
    for (;;) {
        const double seconds = clock.NextFrame();
        const auto frameStart = std::chrono::steady_clock::now().time_since_epoch();
        Engine::Loop::Frame(seconds);
        Engine::NetworkManager& net = *portal.networkManager;
        const double own = Engine::Time::RealtimeSinceStartup();
        if (!car && net.IsConnectedClient()) {
            connectedAt = own;
            const std::string id = std::to_string(net.LocalClientId());
            std::printf("@id %s\n", id.c_str());
            car = &Engine::GameObject::Create("Car");
            if (role == "drive") {
                driver = &car->AddComponent<Driver>();
                driver->net = &net;
                driver->start = net.LocalTime() + DriveStart;
            }
            auto& replicator = car->AddComponent<TQNetwork::ClientNetworkTransform>();
            replicator.EnableSyncScale(false);
            replicator.session = &portal;
            replicator.Init("Car" + (driver ? id : follow), driver != nullptr, true);
        }
        if (car)
            std::printf("@f %lld %.6f %.6f %.6f %.6f\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(frameStart).count()), net.LocalTime(),
                        net.ServerTime(), car->Position().x, driver ? driver->x : 0.0);
        if (connectedAt >= 0 && own - connectedAt > RunTime) break;
        if (connectedAt < 0 && own > 15) return 3;  // never connected
    }
    std::fflush(stdout);
    portal.ShutDown();
    Engine::Loop::Frame(clock.NextFrame());
    return 0;
}
