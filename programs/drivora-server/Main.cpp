// The dedicated room server: hosts one room on the network process until it quits by itself
// (no client for 30 s) or gets SIGINT or SIGTERM.
#include <csignal>
#include <string>
#include <vector>

#include "core/base/GameIdentity.h"
#include "engine/net/Net.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "multiplayer/MinimalNetPortal.h"
#include "programs/drivora-server/Wiring.h"

int main(int argc, char** argv) {
    Engine::Identity::Set(Vexor::Drivora::GameIdentity());
    std::signal(SIGINT, Drivora::Server::OnSignal);
    std::signal(SIGTERM, Drivora::Server::OnSignal);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxServer);
    Engine::Application::SetBatchMode(true);
    TQNetwork::GameNetProcess::SetCommandLine(std::vector<std::string>(argv, argv + argc));
    Drivora::Server::Wire();
    if (!Engine::Scenes::Load("Server")) return 1;
    Engine::Log::Info("drivora-server running");
    Engine::RealClock clock(Engine::Application::TargetFrameRate());
    const int code = Engine::Loop::Run(clock);
    Engine::Log::Info("drivora-server stopped");
    return code;
}
