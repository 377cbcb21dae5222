#pragma once
// The whole-race benchmarks' race: a headless three-lap story race on "0-0" as the game builds it
// (race scene and race screens), the player's car on the bot driver, seven bots and eight traffic
// cars from one seed, run in frames of 1/60 s with physics steps of 0.02 s.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/account/GameManager.h"
#include "engine/content/Content.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/objects/Loop.h"
#include "engine/objects/Objects.h"
#include "engine/objects/Templates.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "items/CarConfigSO.h"
#include "items/ports/DownloadableContent.h"
#include "race/BotConfig.h"
#include "race/IngameController.h"
#include "race/RaceScene.h"
#include "race/car/CarTemplates.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/LevelTrack.h"
#include "race/track/TrackTemplates.h"
#include "race_ui/EndGameCinematic.h"
#include "race_ui/EndGamePopup.h"
#include "race_ui/InGameInput.h"
#include "race_ui/InGameUI.h"
#include "race_ui/InGameUIScene.h"
#include "race_ui/StartGUI.h"

namespace WholeRaceSetup {

using namespace Vexor::Drivora2;

constexpr int kSeed = 1;
constexpr int kBots = 7;
/// Every car's stats other than handling: slow enough to take the junctions' right angles.
constexpr float kStat = 0.15f;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kTrack = "Tracks/C1/Track 0-0";
/// Frames the race may take to reach the countdown, and then the rows (1/60 s each).
constexpr int kFramesToCountdown = 10000, kFramesToRows = 60000;

/// Race models made from the car templates at the end of the frame that asked for them.
class TemplateContent final : public ICarContent {
public:
    void InstantiateAsset(const std::string& key, std::function<void(Engine::GameObject&)> onSuccess, Action) override {
        requests.emplace_back(key, std::move(onSuccess));
    }
    void ReleaseAll() {
        std::vector<std::pair<std::string, std::function<void(Engine::GameObject&)>>> now;
        now.swap(requests);
        for (auto& [key, onSuccess] : now)
            if (Engine::GameObject* model = Engine::Templates::Instantiate(key); model && onSuccess) onSuccess(*model);
    }

private:
    std::vector<std::pair<std::string, std::function<void(Engine::GameObject&)>>> requests;
};

/// Counts the physics steps.
class StepCounter final : public Engine::Component {
public:
    static inline long long steps = 0;
    void FixedUpdate() override { ++steps; }
};

/// The catalogue's three built-in cars and the bots' configurations, kept for the whole run.
struct Catalogue {
    Vexor::Drivora::CarConfigSO cars;
    std::vector<std::unique_ptr<BotConfig>> bots;
    LevelTrack track;

    Catalogue() {
        using Vexor::Drivora::EStats;
        for (int id = 1; id <= 3; ++id) {
            auto car = std::make_unique<Vexor::Drivora::SpecificCarSO>(id);
            Vexor::Drivora::CarStaticConfig& config = car->CarsConfig;
            config.name = "Car " + std::to_string(id);
            config.tier = Vexor::Drivora::ETier::D;
            config.refCarIngame = "Car_00" + std::to_string(id);
            config.AaData.AssetRef = "car_00" + std::to_string(id);
            config.AaData._wasDownloaded = true;
            config.defaultCarWheelID = 100 + id;
            config.List_StatsConfig = {
                {EStats::Power, kStat}, {EStats::Acceleration, kStat}, {EStats::TopSpeed, kStat}, {EStats::Handling, 0.8f}};
            cars.AddCar(std::move(car));
        }
        for (int i = 0; i < kBots; ++i) {
            auto bot = std::make_unique<BotConfig>();
            bot->BotName = "Bot " + std::to_string(i);
            bot->List_StatsConfig = {
                {EStats::Power, kStat}, {EStats::Acceleration, kStat}, {EStats::TopSpeed, kStat}, {EStats::Handling, 1.0f}};
            bots.push_back(std::move(bot));
        }
    }
};

inline Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

/// A fresh engine with the track and car templates and the step counter.
inline void FreshEngine() {
    Engine::Loop::Reset();
    Engine::Log::SetTerminalOutput(false);
    Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR);
    if (!Engine::Templates::IsRegistered(kTrack)) TrackTemplates::RegisterBuiltIn();
    CarTemplates::RegisterBuiltIn();
    Engine::GameObject::Create("StepCounter").AddComponent<StepCounter>();
}

/// The race's ports, its car models, the content store and the seed, on the fresh engine.
inline void InstallRace() {
    auto content = std::make_shared<TemplateContent>();
    ICarContent::Install(content);
    IRaceInput::Install(std::make_shared<InGameInputPort>());
    IInGameUI::Install(std::make_shared<InGameUIPort>());
    IStartGUI::Install(std::make_shared<StartGUIPort>());
    IEndGamePopup::Install(std::make_shared<EndGamePopupPort>());
    IEndGameCinematic::Install(std::make_shared<EndGameCinematicPort>());
    Engine::Loop::AddFrameHook([content] { content->ReleaseAll(); });
    Engine::Content::Open(Engine::DefaultContentStoreDef());  // the traffic models come through the store
    Engine::Random::InitState(kSeed);
}

/// The race parameters of the story race on "0-0" with the catalogue's car and bots.
inline Vexor::Drivora::GameManager& RaceParameters() {
    Catalogue& catalogue = TheCatalogue();
    Vexor::Drivora::GameManager& game = Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>();
    game.ModePlay = Vexor::Drivora::EModePlay::Story;
    game.ChapterIndex = 0;
    game.RaceTrackIndex = 0;
    game.CarId = 1;
    game.EnemyIndex = 0;
    catalogue.track.SetMode(RacingTrackMode::Normal);
    game.TrackData = &catalogue.track;
    std::vector<const Vexor::Lib::DataAsset*> bots;
    for (const auto& bot : catalogue.bots) bots.push_back(bot.get());
    game.BotCarConfigs = bots;
    return game;
}

/// The race scene and its screens as built.
struct Race {
    RaceSceneObjects scene;
    InGameUIObjects screens;

    /// Builds the race scene and its screens, with the opening steps between them as the game's
    /// scene does when `openingSteps`.
    static Race Build(bool openingSteps) {
        Race race;
        race.scene = BuildRaceScene();
        if (openingSteps) BuildOpeningSteps();
        race.screens = BuildInGameUI();
        return race;
    }
    /// One frame, the player's car on the bot driver.
    void Frame() const {
        if (PlayerBehaviour* me = scene.controller->MyPlayer.Get()) me->isBot = true;
        Engine::Loop::Advance(1, kFrame);
    }
    bool AtCountdown() const { return screens.start->IsShowing(); }
    bool RowsShown() const { return screens.endGame->CheckActive() && screens.endGame->slotRankingPrefabs; }
    bool Ended() const { return scene.controller->StateGame == IngameController::stateGame::End; }
    /// Frames until the countdown shows; false when it never did.
    bool ToCountdown() const {
        for (int i = 0; i < kFramesToCountdown && !AtCountdown(); ++i) Frame();
        return AtCountdown();
    }
    /// Frames from the countdown until the result rows show, counted in `frames`; false when they never did.
    bool ToRows(long long& frames) const {
        for (; frames < kFramesToRows && !RowsShown(); ++frames) Frame();
        return RowsShown() && Ended();
    }
};

}  // namespace WholeRaceSetup
