#pragma once
// The race scene on "0-0" with the built-in cars behind a catalogue: race models made from the car
// templates when the test releases them (or on the next frame), bot configurations of fixed stats,
// and doubles of the look catalogues, the tutorial and the transform replication.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Loop.h"
#include "engine/objects/Templates.h"
#include "items/CarConfigSO.h"
#include "items/ports/DownloadableContent.h"
#include "race/BotConfig.h"
#include "race/car/CarModelDefine.h"
#include "race/car/CarTemplates.h"
#include "race/ports/CarLooks.h"
#include "race/ports/TransformReplication.h"
#include "tests/race/scene/RaceRig.h"

namespace RaceRig {

/// Race models from the car templates: each request waits until released (all of them at the end
/// of every frame unless `hold`).
class TemplateContent final : public ICarContent {
public:
    struct Request {
        std::string key;
        std::function<void(Engine::GameObject&)> onSuccess;
        bool done = false;
    };
    std::vector<Request> requests;
    bool hold = false;

    void InstantiateAsset(const std::string& key, std::function<void(Engine::GameObject&)> onSuccess, Action onFail) override {
        requests.push_back({key, std::move(onSuccess)});
    }
    /// Makes the model of request `index` now.
    void Release(std::size_t index) {
        Request& r = requests.at(index);
        if (r.done) return;
        r.done = true;
        Engine::GameObject* model = Engine::Templates::Instantiate(r.key);
        if (model && r.onSuccess) r.onSuccess(*model);
    }
    void ReleaseAll() {
        for (std::size_t i = 0; i < requests.size(); ++i) Release(i);
    }
};

/// Look catalogues that always draw the same ids, and the decal calls they were asked.
struct LooksDouble final : IRaceLooks {
    std::optional<std::int64_t> paint = 301, pattern = 401;
    int decalLoads = 0, decalReleases = 0;
    std::vector<int> decalInstances;
    std::optional<std::int64_t> GetRandomPaintColor() override { return paint; }
    std::optional<std::int64_t> GetRandomPattern() override { return pattern; }
    void LoadAllDecals(std::function<void()> onDone) override {
        ++decalLoads;
        if (onDone) onDone();
    }
    void ReleaseAllDecal() override { ++decalReleases; }
    void ApplyCustomizeDecal(const UserCarCustomize&, int instanceID, bool) override { decalInstances.push_back(instanceID); }
};

struct TutorialDouble final : IRaceTutorial {
    bool canShow = false, showing = false;
    bool IsShowingTutorial(int key) override { return showing && key == kTutorialRace; }
    bool IsCanShow() override { return canShow; }
};

struct ReplicationDouble final : ITransformReplication {
    std::vector<std::string> added;
    void AddReplicator(Engine::GameObject&, const std::string& id, bool isOwner) override {
        added.push_back(id + (isOwner ? " owner" : ""));
    }
};

class SpawnTest : public RaceTest {
protected:
    SpawnTest() {
        CarTemplates::RegisterBuiltIn();
        for (int id = 1; id <= 3; ++id) {
            auto car = std::make_unique<Vexor::Drivora::SpecificCarSO>(id);
            Vexor::Drivora::CarStaticConfig& config = car->CarsConfig;
            config.name = "Car " + std::to_string(id);
            config.tier = Vexor::Drivora::ETier::D;
            config.refCarIngame = "Car_00" + std::to_string(id);
            config.AaData.AssetRef = "car_00" + std::to_string(id);
            config.AaData._wasDownloaded = true;
            config.defaultCarWheelID = 100 + id;
            config.List_StatsConfig = {{Vexor::Drivora::EStats::Power, 0.5f},
                                       {Vexor::Drivora::EStats::Acceleration, 0.6f},
                                       {Vexor::Drivora::EStats::TopSpeed, 0.7f},
                                       {Vexor::Drivora::EStats::Handling, 0.8f}};
            catalogue.AddCar(std::move(car));
        }
        InstallSpawnDoubles();
    }
    ~SpawnTest() override {
        ICarContent::Install(nullptr);
        IRaceLooks::Install(nullptr);
        IRaceTutorial::Install(nullptr);
        ITransformReplication::Install(nullptr);
    }
    void InstallSpawnDoubles() {
        ICarContent::Install(content);
        IRaceLooks::Install(looks);
        IRaceTutorial::Install(tutorial);
        ITransformReplication::Install(replication);
        frameHook = Engine::Loop::AddFrameHook([this] {
            if (!content->hold) content->ReleaseAll();
        });
    }
    /// A fresh engine with every double installed again.
    void ResetAll() {
        ResetEngine();
        InstallSpawnDoubles();
    }

    /// A story race of `count` bots named "Bot 0" ... on car 1, with the given stats.
    GameManager& StoryGame(int count, RacingTrackMode mode = RacingTrackMode::Normal, int enemy = 0, float stat = 0.5f) {
        bots.clear();
        GameManager& game = Game(EModePlay::Story, mode, count);
        game.CarId = 1;
        game.EnemyIndex = enemy;
        trackAsset.Mode = mode;
        std::vector<const Vexor::Lib::DataAsset*> configs;
        for (int i = 0; i < count; ++i) {
            auto bot = std::make_unique<BotConfig>();
            bot->BotName = "Bot " + std::to_string(i);
            bot->List_StatsConfig = {{Vexor::Drivora::EStats::Power, stat},
                                     {Vexor::Drivora::EStats::Acceleration, stat},
                                     {Vexor::Drivora::EStats::TopSpeed, stat},
                                     {Vexor::Drivora::EStats::Handling, 1.0f}};
            configs.push_back(bot.get());
            bots.push_back(std::move(bot));
        }
        game.BotCarConfigs = configs;
        return game;
    }

    /// The driver named `name` (its own name or its record's), or nullptr.
    PlayerBehaviour* Driver(const std::string& name) const {
        for (const Engine::Ref<PlayerBehaviour>& d : scene.controller->PlayerList)
            if (d && (d->Name == name || d->UserData.userName == name)) return d.Get();
        return nullptr;
    }
    /// The index of the spawn point nearest to the car (on the ground plane), or -1.
    int PointOf(const PlayerBehaviour& driver) const {
        const Engine::Vector3 p = driver.Car->GetGameObject().Position();
        for (std::size_t i = 0; i < track->SpawnPos.size(); ++i) {
            const Engine::Vector3 q = track->SpawnPos[i]->Position();
            if (std::abs(p.x - q.x) < 0.5f && std::abs(p.z - q.z) < 0.5f) return static_cast<int>(i);
        }
        return -1;
    }

    Vexor::Drivora::CarConfigSO catalogue;
    std::vector<std::unique_ptr<BotConfig>> bots;
    std::shared_ptr<TemplateContent> content = std::make_shared<TemplateContent>();
    std::shared_ptr<LooksDouble> looks = std::make_shared<LooksDouble>();
    std::shared_ptr<TutorialDouble> tutorial = std::make_shared<TutorialDouble>();
    std::shared_ptr<ReplicationDouble> replication = std::make_shared<ReplicationDouble>();
    Engine::SignalKey frameHook = 0;
};

}  // namespace RaceRig
