#include "programs/drivora-server/Wiring.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "backend/rest/RestClient.h"
#include "core/base/ContentFolder.h"
#include "engine/net/Net.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/RaceReferee.h"
#include "race/ports/StoryRaces.h"

namespace Drivora::Server {
namespace {

/// Turns a received stop signal into a clean quit on the main thread.
class SignalWatch final : public Engine::Component {
public:
    void Update() override {
        if (stopSignal != 0) {
            Engine::Log::Info("Signal {0} received, shutting down", static_cast<int>(stopSignal));
            Engine::Application::Quit(0);
        }
    }
};

/// The story races the room can race: one per "<chapter>-<race>.track.json" of the content's tracks.
class TrackFileStory final : public Vexor::Drivora2::IStoryRaces {
public:
    TrackFileStory() {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Vexor::Lib::ContentFolder::Path() / "tracks", error)) {
            const std::string name = entry.path().filename().string();
            int chapter = -1, race = -1;
            char rest[32] = {};
            if (std::sscanf(name.c_str(), "%d-%d.%31s", &chapter, &race, rest) == 3 && std::string(rest) == "track.json")
                races.insert({chapter, race});
        }
        Engine::Log::Info("[drivora-server] {0} story races from the track files", races.size());
        // Their runs are read now, before any client comes, so that no race's set-up waits for a file.
        for (const auto& [chapter, race] : races) {
            try {
                Vexor::Drivora2::KeptTrackRun(chapter, race);
            } catch (const std::exception& e) {
                Engine::Log::Warning("[drivora-server] The run of race {0}-{1} does not read: {2}", chapter, race, e.what());
            }
        }
    }
    std::optional<Vexor::Drivora2::TrackModeConfig> ConfiguredTrackMode(int chapterIndex, int trackIndex) override {
        if (!races.count({chapterIndex, trackIndex})) return std::nullopt;
        return Vexor::Drivora2::TrackModeConfig{};
    }

private:
    std::set<std::pair<int, int>> races;
};

}  // namespace

void OnSignal(int signal) { stopSignal = signal; }

void Wire() {
    // The backend's HTTP calls carry the room server's token when one is set; it is never logged.
    Services::HTTP::RestClient::SetBearerToken(Engine::Settings::GetString("host_api_token"));
    Vexor::Drivora2::IStoryRaces::Install(std::make_shared<TrackFileStory>());
    Engine::Scenes::Register("Server", [](Engine::Scene&) {
        Engine::GameObject::Create("ServerMain").AddComponent<SignalWatch>();
        // Made a server before it wakes: waking reads the command line and starts listening.
        Engine::GameObject& network = Engine::GameObject::Create("NetworkManager");
        network.SetActive(false);
        network.AddComponent<Engine::NetworkManager>();
        auto& portal = network.AddComponent<Vexor::Drivora2::GameNetPortal>();
        portal.isServer = true;
        // Checks (one a second) without a client before the server deletes its room and quits.
        portal.autoQuitTime = static_cast<float>(Engine::Settings::GetDouble("auto_quit_time", portal.autoQuitTime));
        network.SetActive(true);
    });
}

}  // namespace Drivora::Server
