// The dedicated room server: hosts one room on the network process until it quits by itself
// (no client for 30 s) or gets SIGINT or SIGTERM. A command line that does not read exits 2.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/GameIdentity.h"
#include "engine/net/Net.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "netformat/transport/GameNetProcess.h"
#include "programs/drivora-server/Options.h"
#include "programs/drivora-server/Wiring.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    const Drivora::Server::OptionsCheck options = Drivora::Server::CheckOptions(arguments);
    if (options.help) {
        std::fputs(Drivora::Server::OptionsHelp().c_str(), stdout);
        return 0;
    }
    if (options.fault) {
        std::fprintf(stderr, "drivora-server: %s (--help lists the options)\n", options.fault->c_str());
        return 2;
    }
    Engine::Identity::Set(Vexor::Drivora::GameIdentity());
    std::signal(SIGINT, Drivora::Server::OnSignal);
    std::signal(SIGTERM, Drivora::Server::OnSignal);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxServer);
    Engine::Application::SetBatchMode(true);
    TQNetwork::GameNetProcess::SetCommandLine(arguments);
    Drivora::Server::Wire();
    if (!Engine::Scenes::Load("Server")) return 1;
    Engine::Log::Info("drivora-server running");
    Engine::RealClock clock(Engine::Application::TargetFrameRate());
    const int code = Engine::Loop::Run(clock);
    Engine::Log::Info("drivora-server stopped");
    return code;
}
