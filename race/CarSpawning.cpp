// The race controller's spawning: the story, ghost-race and multiplayer routines, the two per-car
// set-ups, the kinematic release and the ghosts' pass-through.
#include <exception>

#include "app/account/GameManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/account/ports/BackendProfile.h"
#include "app/time/CoroutineController.h"
#include "engine/objects/Objects.h"
#include "engine/objects/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "items/CarConfigSO.h"
#include "race/BotConfig.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlayModeNormal.h"
#include "race/SetPositionCar.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarModelDefine.h"
#include "race/car/PlayerBehaviour.h"
#include "race/car/SkillRewards.h"
#include "race/ports/CarLooks.h"
#include "race/ports/RaceInput.h"
#include "race/ports/RaceSession.h"
#include "race/ports/StoryRaces.h"
#include "race/ports/TransformReplication.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::CarConfigSO;
using Vexor::Drivora::CarStaticConfig;
using Vexor::Drivora::EStats;
using Vexor::Drivora::GameManager;

namespace {

/// Gives the local player's car its skill watch, bound to the car.
void AddSkillRewards(CarBehaviour& car) {
    // A watch already on the car is reused, so setting up the same car twice does not give it a
    // second one.
    SkillRewards* skills = car.GetComponent<SkillRewards>();
    if (!skills) skills = &car.GetGameObject().AddComponent<SkillRewards>();
    skills->setCarBehavior(&car);
}

/// The catalogue entry of a car id, or nullptr (the catalogue logs the unknown id).
CarStaticConfig* Entry(std::int64_t carId) {
    const CarConfigSO* catalogue = CarConfigSO::Instance();
    if (!catalogue) {
        Engine::Log::Error("[Spawn] there is no car catalogue to find car {0} in", carId);
        return nullptr;
    }
    Vexor::Drivora::SpecificCarSO* car = catalogue->GetCarByID(carId);
    return car ? &car->CarsConfig : nullptr;
}

/// The catalogue entry of the player's car (`GameManager.CarId`).
CarStaticConfig* MyCarEntry() {
    const GameManager* game = GameManager::Instance();
    // Without a game manager the lookup runs with id 0 and ends like that of another id: an entry
    // or nullptr. Callers must therefore test the result. The pointer leads into the catalogue,
    // which keeps owning the entry.
    return Entry(game ? game->CarId : 0);
}

/// The four stats as a source holds them (`lookup(type)` gives a stat or nullptr; a stat it lacks
/// stays as it was): Power, Acceleration, TopSpeed into MaxSpeed, Handling.
template <typename Lookup>
void CopyStatsFrom(CarBehaviour& car, Lookup lookup) {
    // Each row pairs a stat type with the member that receives it, so one loop serves both the
    // catalogue entries and the bot configurations. A further stat needs only a further row.
    const struct {
        EStats type;
        float StatsCar::*field;
    } stats[] = {{EStats::Power, &StatsCar::Power},
                 {EStats::Acceleration, &StatsCar::Acceleration},
                 {EStats::TopSpeed, &StatsCar::MaxSpeed},
                 {EStats::Handling, &StatsCar::Handling}};
    for (const auto& s : stats)
        if (const Vexor::Drivora::CarStatsConfig* stat = lookup(s.type)) car.StatsSetting.*s.field = stat->value;
}

/// The stats of a catalogue entry.
void CopyStats(CarBehaviour& car, const CarStaticConfig* entry) {
    if (entry) CopyStatsFrom(car, [entry](EStats type) { return entry->GetStatsConfig(type); });
}

/// The current track's spawn points; empty (logged) when there are none.
std::vector<Engine::Ref<Engine::GameObject>> SpawnPoints() {
    MapController* map = MapController::Instance();
    const TrackInfor* track = map ? map->CurentTrack.Get() : nullptr;
    // The list is copied, so callers can keep it over a wait or a load without holding on to the
    // track itself.
    std::vector<Engine::Ref<Engine::GameObject>> points = track ? track->SpawnPos : std::vector<Engine::Ref<Engine::GameObject>>{};
    if (points.empty()) Engine::Log::Error("Spawn list position empty!!");
    return points;
}

/// The point at `index`, or nullptr (logged) when the track has no such point.
Engine::GameObject* PointAt(const std::vector<Engine::Ref<Engine::GameObject>>& points, std::size_t index) {
    // A negative index cast to size_t becomes a huge number and fails the same bounds test as one
    // past the end. A point whose object is gone also gives nullptr.
    Engine::GameObject* point = index < points.size() ? points[index].Get() : nullptr;
    if (!point) Engine::Log::Error("[Spawn] the track has no spawn point {0} ({1} points)", index, points.size());
    return point;
}

/// Places the decal objects and waits until they are placed (a frame at least: the scene's track is
/// in by then).
Engine::Routine WaitForDecals() {
    // The flag is shared between this routine and the callback, so a callback that comes late
    // still writes to live memory.
    const auto placed = std::make_shared<bool>(false);
    IRaceLooks::Current().LoadAllDecals([placed] { *placed = true; });
    const auto decalsDone = [placed] { return *placed; };
    // This wait comes first even when the decals are placed at once, because the callers read the
    // track's spawn points right after this routine.
    co_await Engine::NextFrame();
    co_await Engine::WaitUntil(decalsDone);
}

/// The controller while it lives.
IngameController* Controller() { return IngameController::Registered(); }

/// The routine's wait for its cars: true once they are placed, or the controller is gone.
bool AllPlaced() {
    const IngameController* c = Controller();
    // The test is "at least" because expectedCars falls when a car fails: with 4 expected and 3
    // placed, one failure makes it 3 and the wait ends. A missing controller also ends it, or the
    // routine would wait for good.
    return !c || c->countSpawn >= c->expectedCars;
}

}  // namespace

// ---- Routines ------------------------------------------------------------------------------------

Engine::Routine IngameController::SpawnStoryRoutine() {
    co_await WaitForDecals();
    Engine::Log::Info("Done Load Decal");
    // The controller may have gone during the wait, so it is looked up again here instead of being
    // carried across the suspension. The same holds after the later waits of the spawning
    // routines.
    IngameController* self = Controller();
    if (!self) co_return;
    const std::vector<Engine::Ref<Engine::GameObject>> points = SpawnPoints();
    self->countSpawn = 0;
    const bool isHideTurtorial = !IRaceTutorial::Current().IsCanShow();
    std::vector<int> freePoints;
    // Holds the indices of the points not yet given out. With 6 points it starts as 0 to 5, the
    // player takes 0, a target bot takes 4, and the other bots get 1, 2, 3 and 5 in that order.
    for (int i = 0; i < static_cast<int>(points.size()); ++i) freePoints.push_back(i);

    // The player on the first free point (0).
    if (!freePoints.empty()) {
        const int pointIndex = freePoints.front();
        freePoints.erase(freePoints.begin());
        if (CarStaticConfig* entry = MyCarEntry()) {
            const Engine::Ref<Engine::GameObject> point = points[static_cast<std::size_t>(pointIndex)];
            // The callback runs when the model has loaded, possibly after this routine has moved
            // on. It therefore captures the point by reference handle and the index by value, and
            // looks the controller up again. The car is placed before it is counted and made the
            // local player's.
            self->SpawnPlayerAndCar(*entry, true, false, [point, pointIndex](PlayerBehaviour& driver) {
                IngameController* c = Controller();
                if (!c || !point || !driver.Car) return;
                PlaceOnPoint(*driver.Car, *point, kCarLift);
                ++c->countSpawn;
                c->SetUpMyPlayer(driver, pointIndex);
            });
        }
    }

    // The bots, the target first on point 4 in a target race; none in free roam or the tutorial race.
    const GameManager* game = GameManager::Instance();
    if (game && game->BotCarConfigs && !dynamic_cast<const PlaymodeFreeRoam*>(self->CurrentPlayMode.Get()) && isHideTurtorial) {
        // This is a copy, because the target is erased from it below and the game manager's own
        // list must stay whole for the next race.
        std::vector<const Vexor::Lib::DataAsset*> bots = *game->BotCarConfigs;
        if (dynamic_cast<const PlayModeTarget*>(self->CurrentPlayMode.Get())) {
            constexpr int kTargetPoint = 4;
            const auto at = std::find(freePoints.begin(), freePoints.end(), kTargetPoint);
            const int enemy = game->EnemyIndex;
            // Both the point and the bot index must be valid before either list is changed. When
            // they are not, no target is spawned, and the bots all go through the ordinary loop
            // below.
            if (at == freePoints.end() || enemy < 0 || enemy >= static_cast<int>(bots.size())) {
                Engine::Log::Error("[Spawn] the target bot {0} of {1} bots cannot take point {2} of {3}", enemy, bots.size(), kTargetPoint,
                                   points.size());
            } else {
                freePoints.erase(at);
                const Vexor::Lib::DataAsset* target = bots[static_cast<std::size_t>(enemy)];
                // Taking the target out of the list keeps it from being spawned a second time as
                // an ordinary bot. With 5 bots and enemy index 2, the loop below spawns the other
                // four.
                bots.erase(bots.begin() + enemy);
                self->SpawnBot(kTargetPoint, dynamic_cast<const BotConfig*>(target), true);
            }
        }
        for (const Vexor::Lib::DataAsset* bot : bots) {
            // A track with fewer points than bots gets as many bots as it has points; the rest are
            // dropped with one log line.
            if (freePoints.empty()) {
                Engine::Log::Error("[Spawn] no spawn point is left for a bot ({0} points)", points.size());
                break;
            }
            const int pointIndex = freePoints.front();
            freePoints.erase(freePoints.begin());
            self->SpawnBot(pointIndex, dynamic_cast<const BotConfig*>(bot), false);
        }
    }

    if (!isHideTurtorial) {
        // In the tutorial race the decals are kept until the count equals the number of cars of
        // the play mode. While no mode is set the wait goes on, and it ends when the controller is
        // gone.
        const auto everyCar = [] {
            const IngameController* c = Controller();
            return !c || (c->CurrentPlayMode && c->countSpawn == c->CurrentPlayMode->NumberCar);
        };
        co_await Engine::WaitUntil(everyCar);
    }
    co_await Engine::WaitSeconds(kDecalRelease);
    IRaceLooks::Current().ReleaseAllDecal();
}

// Chooses the bot's car and starts loading it; the bot's identity, stats and position are set in
// the callback once the model exists. A missing configuration or car is logged and leaves the
// point empty, without stopping the other bots.
void IngameController::SpawnBot(int pointIndex, const BotConfig* config, bool isTarget) {
    if (!config) {
        Engine::Log::Error("[Spawn] the bot for point {0} has no bot configuration; it is not spawned", pointIndex);
        return;
    }
    const GameManager* game = GameManager::Instance();
    CarStaticConfig* entry = nullptr;
    bool bossSultanC = false;
    if (IsHaveBoss() && isTarget) {
        // The target of a boss race drives a fixed car. In chapter 0, race index 4, it is the
        // first boss reward of that race's track mode; in other boss races it is the chapter's
        // boss car. Bots outside this case get a random downloaded car of the current tier.
        const int chapter = game ? game->ChapterIndex : 0;
        const int race = game ? game->RaceTrackIndex : 0;
        constexpr int kSultanRace = 4;
        if (chapter == 0 && race == kSultanRace) {
            const std::optional<TrackModeConfig> fifth = IStoryRaces::Current().ConfiguredTrackMode(0, kSultanRace);
            if (fifth && !fifth->BossRewards.empty()) entry = Entry(fifth->BossRewards.front());
            // Set even when no reward was found, but then entry stays null and the bot is given up
            // below, so the flag reaches the look choice only together with a car.
            bossSultanC = true;
        } else if (const std::optional<StoryCar> boss = IStoryRaces::Current().ChapterBossCar(chapter)) {
            entry = Entry(boss->carId);
        }
        Engine::Log::Info("Spawn xe Boss");
    } else if (const CarConfigSO* catalogue = CarConfigSO::Instance()) {
        auto* car = catalogue->GetRandomDownloadedCarByTier(static_cast<Vexor::Drivora::ETier>(game ? game->CarTier : 0));
        entry = car ? &car->CarsConfig : nullptr;
    }
    if (!entry) {
        Engine::Log::Error("[Spawn] no car could be chosen for the bot {0}; it is not spawned", config->BotName);
        return;
    }
    const Engine::Ref<Engine::GameObject> point(PointAt(SpawnPoints(), static_cast<std::size_t>(pointIndex)));
    // The configuration is copied into the callback, so the later load does not depend on the
    // asset still being there.
    const BotConfig settings = *config;
    SpawnPlayerAndCar(*entry, false, bossSultanC, [point, pointIndex, settings, isTarget](PlayerBehaviour& driver) {
        IngameController* c = Controller();
        CarBehaviour* car = driver.Car.Get();
        if (!c || !car) return;
        // Set in the callback, which SpawnPlayerAndCar runs before it chooses the look, so the
        // flag is already in place for ChooseBotLook.
        driver.isBoss = isTarget;
        if (point) PlaceOnPoint(*car, *point, kBotLift);
        driver.isBot = true;
        driver.canControl = true;
        driver.UserData.userName = settings.BotName;
        driver.Name = settings.BotName;
        // The spawn point doubles as the id. Points are handed out once, so the ids differ within
        // the race, and the player on point 0 has id 0. Driver and car must carry the same value.
        driver.IDGameNetPortal = static_cast<std::uint64_t>(pointIndex);
        car->idPlayer = static_cast<std::uint64_t>(pointIndex);
        car->isBot = true;
        if (isTarget)
            if (auto* target = dynamic_cast<PlayModeTarget*>(c->CurrentPlayMode.Get())) target->TargetCar = Engine::Ref<CarBehaviour>(*car);
        // A bot's stats come from its configuration and not from the catalogue entry of the car it
        // drives, so the same car can perform differently under two bots.
        CopyStatsFrom(*car, [&settings](EStats type) { return settings.GetStat(type); });
        ++c->countSpawn;
    });
}

// Makes this driver the local player and fills in the name, rating, avatar and stats from the
// saved profile. The driver must already have a car, since it is dereferenced without a test; both
// callers check it first.
void IngameController::SetUpMyPlayer(PlayerBehaviour& driver, int pointIndex) {
    CarBehaviour& car = *driver.Car;
    MyPlayer = Engine::Ref<PlayerBehaviour>(driver);
    driver.canControl = true;
    AddSkillRewards(car);
    driver.IDGameNetPortal = static_cast<std::uint64_t>(pointIndex);
    car.idPlayer = static_cast<std::uint64_t>(pointIndex);
    const UserProfile& profile = UserDataManager::Instance().Profile();
    driver.UserData.userName = profile.name;
    driver.Name = profile.name;
    driver.UserData.MMR = SaveDataManager::Instance().userProfile.MMR();
    driver.UserData.AvatarID = profile.selectAvatar;
    CopyStats(car, MyCarEntry());
    // Must follow the copying of the stats, as the steering speed is read from the handling value
    // just written.
    IRaceInput::Current().SetTurnSpeed(car.StatsSetting.Handling);
}

Engine::Routine IngameController::SpawnShadowRoutine() {
    co_await WaitForDecals();
    IngameController* self = Controller();
    if (!self) co_return;
    const std::vector<Engine::Ref<Engine::GameObject>> points = SpawnPoints();
    // The counters are set before the first load starts, because the load callbacks change them
    // and may run before this routine reaches its wait.
    self->countSpawn = 0;
    // Point 0 belongs to the player, so the ghosts begin at 1.
    self->nextGhostPoint = 1;
    const std::vector<ShadowData> shadows = IWS_ShadowRace::Current().listShadow();
    // One car for each ghost and one for the player: 3 ghosts make 4. Every failure reported below
    // takes one off, so the wait can still end.
    self->expectedCars = static_cast<int>(shadows.size()) + 1;

    const Engine::Ref<Engine::GameObject> first(PointAt(points, 0));
    CarStaticConfig* mine = MyCarEntry();
    if (mine && first) {
        self->SpawnPlayerAndCar(
            *mine, true, false,
            [first](PlayerBehaviour& driver) {
                IngameController* c = Controller();
                if (!c || !first || !driver.Car) return;
                PlaceOnPoint(*driver.Car, *first, kCarLift);
                ++c->countSpawn;
                c->SetUpMyPlayer(driver, 0);
                // The account id is set before the recorder is given the driver, so that it is
                // there when the recording is prepared.
                driver.uid = IBackendProfile::Current().BackendUserId();
                IRecordReplayManager::Current().PrepareMyPlayerRecord(driver);
            },
            [] {
                if (IngameController* c = Controller()) --c->expectedCars;
            });
    } else {
        // No load was started for the player, so no failure callback will come and the count is
        // lowered here.
        --self->expectedCars;
    }

    for (const ShadowData& shadow : shadows) {
        // A damaged run is skipped, and the wait below counts one car fewer.
        std::optional<GhostRecord> record;
        // This text stands when the reader returns nothing without throwing; an exception replaces
        // it with its own message.
        std::string fault = "it is damaged";
        try {
            record = IWS_ShadowRace::Current().ReadShadow(shadow);
        } catch (const std::exception& e) {
            fault = e.what();
        }
        if (!record) {
            Engine::Log::Error("[Spawn] the run of ghost '{0}' could not be read ({1}); it is skipped", shadow.uid, fault);
            --self->expectedCars;
            continue;
        }
        // The record must outlive this pass of the loop, since the replay is prepared only once
        // the model has loaded. Sharing it also lets the callback be copied without copying the
        // whole run.
        const auto kept = std::make_shared<const GhostRecord>(std::move(*record));
        self->SpawnNetworkCar(
            kept->dataPlayer,
            [kept](PlayerBehaviour& driver) {
                IngameController* c = Controller();
                CarBehaviour* car = driver.Car.Get();
                if (!c || !car) return;
                driver.isReplay = true;
                // The point is taken when the car arrives and not when it is requested, so ghosts
                // line up in the order their models finish: the first to load gets point 1, the
                // next point 2.
                const int pointIndex = c->nextGhostPoint++;
                const std::vector<Engine::Ref<Engine::GameObject>> all = SpawnPoints();
                if (const Engine::GameObject* point = PointAt(all, static_cast<std::size_t>(pointIndex)))
                    PlaceOnPoint(*car, *point, kCarLift);
                // The replay drives this car, so the driver must not take the player's input.
                driver.canControl = false;
                driver.IDGameNetPortal = static_cast<std::uint64_t>(pointIndex);
                car->idPlayer = static_cast<std::uint64_t>(pointIndex);
                driver.Name = kept->dataPlayer.userName;
                driver.uid = kept->dataPlayer.uid;
                CopyStats(*car, MyCarEntry());
                ++c->countSpawn;
                IRecordReplayManager::Current().PrepareDataReplay(*kept, driver);
            },
            [] {
                if (IngameController* c = Controller()) --c->expectedCars;
            });
    }

    co_await Engine::WaitUntil(AllPlaced);
    if (!Controller()) co_return;
    // Runs only after the wait, because it works on the cars that exist at that moment; a car
    // loaded later would still collide with the others.
    IgnoreCarsCollision();
    co_await Engine::WaitSeconds(kDecalRelease);
    IRaceLooks::Current().ReleaseAllDecal();
}

Engine::Routine IngameController::SpawnNetworkRoutine() {
    co_await WaitForDecals();
    IngameController* self = Controller();
    if (!self) co_return;
    const std::vector<Engine::Ref<Engine::GameObject>> points = SpawnPoints();
    self->countSpawn = 0;
    self->expectedCars = 0;
    IGameNetPortal& session = IGameNetPortal::Current();
    const std::uint64_t localId = session.LocalClientId();
    for (const auto& [clientId, record] : session.RoomPlayers()) {
        // Spectators have no car, so they are skipped before the count is raised; counted, they
        // would keep the wait from ending.
        if (record.isSpectator) continue;
        // Raised before the spawn call, which can report a failure at once and lower the count
        // again.
        ++self->expectedCars;
        // The grid place comes from the room record and not from the loading order, so a car's
        // place does not depend on which model finishes first. A place the track lacks is logged,
        // and the car is still spawned and counted, but not moved.
        const Engine::Ref<Engine::GameObject> point(PointAt(points, record.stt));
        const std::uint64_t id = clientId;
        const bool local = id == localId;
        self->SpawnNetworkCar(
            record,
            [point, id, local](PlayerBehaviour& driver) {
                IngameController* c = Controller();
                CarBehaviour* car = driver.Car.Get();
                if (!c || !car) return;
                if (point) PlaceOnPoint(*car, *point, kCarLift);
                driver.IDGameNetPortal = id;
                car->idPlayer = id;
                CopyStats(*car, MyCarEntry());
                // The name is built from the client id, so id 3 gives "Car3" whatever order the
                // cars load in. The last argument tells whether this car belongs to the local
                // client.
                ITransformReplication::Current().AddReplicator(car->GetGameObject(), "Car" + std::to_string(id), local);
                if (local) {
                    c->MyPlayer = Engine::Ref<PlayerBehaviour>(driver);
                    driver.canControl = true;
                    AddSkillRewards(*car);
                }
                ++c->countSpawn;
            },
            [] {
                if (IngameController* c = Controller()) --c->expectedCars;
            });
    }

    co_await Engine::WaitUntil(AllPlaced);
    co_await Engine::WaitSeconds(kDecalRelease);
    self = Controller();
    if (!self) co_return;
    IRaceLooks::Current().ReleaseAllDecal();
    // Sent only after the wait for the cars and the release of the decals, so the session does not
    // hear of readiness while cars are still loading here.
    IGameNetPortal::Current().RequestReadyToRace();
    // A spectator has no car of its own, so the first listed driver stands in as the player to
    // follow.
    if (!self->MyPlayer && !self->PlayerList.empty()) self->MyPlayer = self->PlayerList.front();
}

// ---- Per-car set-ups -----------------------------------------------------------------------------

PlayerBehaviour* IngameController::MakeDriver(Engine::GameObject& model, const CarStaticConfig& entry) {
    // Turns a loaded race model into a car with a driver: freezes its body, makes the driver
    // object and links the two. A model without a car controller is destroyed and gives nullptr,
    // and the callers then stop.
    CarBehaviour* car = model.GetComponent<CarBehaviour>();
    if (!car) {
        Engine::Log::Error("[Spawn] the race model of car {0} has no car controller; it is dropped", entry.carID);
        Engine::Destroy(model);
        return nullptr;
    }
    // The body is held still until the car has been placed and dressed; otherwise physics could
    // move it in between. IETurnOffKinematic lets it go.
    if (Engine::Rigidbody* body = car->myRigidbody.Get()) body->SetIsKinematic(true);
    Engine::GameObject* driverObject =
        Engine::Templates::IsRegistered(playerPrefabs) ? Engine::Templates::Instantiate(playerPrefabs) : nullptr;
    // Reached when the driver template is not registered or yields nothing, so a driver object
    // exists in either case.
    if (!driverObject) driverObject = &Engine::GameObject::Create("Player");
    PlayerBehaviour* driver = driverObject->GetComponent<PlayerBehaviour>();
    if (!driver) driver = &driverObject->AddComponent<PlayerBehaviour>();
    driver->CarConfig = &entry;
    // Joins the car's name and the driver object's: a car called Alpha with the plain driver
    // becomes "Alpha's Player".
    model.SetName(entry.name + "'s " + driverObject->Name());
    driver->Car = Engine::Ref<CarBehaviour>(*car);
    driver->UserData.carID = entry.carID;
    return driver;
}

// The closing step of both loading paths, called once the look has been applied: lists the driver,
// removes the mesh colliders of the paintable parts and starts the release of the body.
void IngameController::FinishCar(PlayerBehaviour& driver, CarModelDefine& define) {
    // The network path has listed the driver already, so the list is searched first to keep one
    // entry for each driver.
    const bool listed =
        std::any_of(PlayerList.begin(), PlayerList.end(), [&](const Engine::Ref<PlayerBehaviour>& d) { return d.Get() == &driver; });
    if (!listed) PlayerList.emplace_back(driver);
    for (const Engine::Ref<Engine::GameObject>& part : define.Array_Paintables())
        if (Engine::GameObject* o = part.Get())
            if (Engine::MeshCollider* collider = o->GetComponent<Engine::MeshCollider>()) Engine::Destroy(*collider);
    if (driver.Car) CoroutineController::Start(IETurnOffKinematic(driver.Car));
}

// Loads the model and finishes the car in a fixed order: driver, the caller's OnSuccess, identity
// and look, then FinishCar. OnSuccess must not count on the look being there yet. The entry is
// kept as a pointer during the load, so it must stay alive until then.
void IngameController::SpawnPlayerAndCar(CarStaticConfig& CarConfig, bool isUser, bool bossSultanC, Placement OnSuccess,
                                         std::function<void()> onFail) {
    CarStaticConfig* entry = &CarConfig;
    const Engine::Ref<IngameController> self(*this);
    entry->LoadCarIngame(
        [self, entry, isUser, bossSultanC, OnSuccess](Engine::GameObject& model) {
            // The load can end after the controller is gone; nothing is set up then, and neither
            // callback runs.
            IngameController* c = self.Get();
            if (!c) return;
            PlayerBehaviour* driver = c->MakeDriver(model, *entry);
            if (!driver) return;
            if (OnSuccess) OnSuccess(*driver);
            CarModelDefine& define = model.AddComponent<CarModelDefine>();
            CarGarageCustomize* look = model.GetComponentInChildren<CarGarageCustomize>(true);
            if (isUser) {
                const UserProfile& profile = UserDataManager::Instance().Profile();
                driver->UserData.userName = profile.name;
                driver->UserData.MMR = SaveDataManager::Instance().userProfile.MMR();
                driver->UserData.AvatarID = profile.selectAvatar;
                if (const UserGender* avatar = UserDataManager::Instance().Character().GetSelectGenderData())
                    driver->UserData.CharacterData = *avatar;
                c->ChoosePlayerLook(*driver, look, define);
            } else {
                driver->UserData.CharacterData = IRaceLooks::Current().GetRandomAvatar();
                c->ChooseBotLook(*driver, look, define, bossSultanC);
            }
            c->FinishCar(*driver, define);
        },
        [entry, onFail] {
            Engine::Log::Error("[Spawn] the race model of car {0} could not be made", entry->carID);
            if (onFail) onFail();
        });
}

// Spawns a car from a room or ghost record, with the identity and look the record holds. Unlike
// SpawnPlayerAndCar it calls OnSuccess last, on a listed and dressed car. The record is copied
// into the callback, so the caller's may go.
void IngameController::SpawnNetworkCar(const RoomPlayerRecord& Data, Placement OnSuccess, std::function<void()> onFail) {
    const CarConfigSO* catalogue = CarConfigSO::Instance();
    Vexor::Drivora::SpecificCarSO* car = catalogue ? catalogue->GetCarByID(Data.carID) : nullptr;
    if (!car && catalogue) {
        Engine::Log::Error("[Spawn] the catalogue has no car {0} for '{1}'; car 1 is spawned instead", Data.carID, Data.userName);
        // An unknown car is replaced, not refused, so the driver still takes part. The driver's
        // car id is then that of the replacement entry, not the one in the record.
        car = catalogue->GetCarByID(1);
    }
    if (!car) {
        Engine::Log::Error("[Spawn] no car can be spawned for '{0}'", Data.userName);
        if (onFail) onFail();
        return;
    }
    CarStaticConfig* entry = &car->CarsConfig;
    const Engine::Ref<IngameController> self(*this);
    entry->LoadCarIngame(
        [self, entry, Data, OnSuccess](Engine::GameObject& model) {
            IngameController* c = self.Get();
            if (!c) return;
            PlayerBehaviour* driver = c->MakeDriver(model, *entry);
            if (!driver) return;
            driver->UserData.CharacterData = Data.CharacterData;
            driver->UserData.CarData = Data.CarCustomize;
            driver->UserData.userName = Data.userName;
            driver->UserData.MMR = Data.MMR;
            driver->UserData.AvatarID = Data.avatar;
            CarModelDefine& define = model.AddComponent<CarModelDefine>();
            c->SetCarIdWithInstance(define, entry->carID);
            const bool listed = std::any_of(c->PlayerList.begin(), c->PlayerList.end(),
                                            [&](const Engine::Ref<PlayerBehaviour>& d) { return d.Get() == driver; });
            if (!listed) c->PlayerList.emplace_back(*driver);
            c->ApplyNetworkCarCustomize(*driver, model.GetComponentInChildren<CarGarageCustomize>(true), Data.CarCustomize, define);
            c->FinishCar(*driver, define);
            // Placement in this callback is still in time: FinishCar has started the release of
            // the body, but that waits for the next frame.
            if (OnSuccess) OnSuccess(*driver);
        },
        [entry, onFail] {
            Engine::Log::Error("[Spawn] the race model of car {0} could not be made", entry->carID);
            if (onFail) onFail();
        });
}

// Builds a car and driver straight from a template at a given pose, without loading, look or
// FinishCar, and leaves the body's kinematic state as the template has it. It returns both
// pointers or two null ones.
std::pair<PlayerBehaviour*, CarBehaviour*> IngameController::SpawnPlayerAndCar(const std::string& carPrefabs, const Engine::Vector3& pos,
                                                                               const Engine::Quaternion& quaternion) {
    Engine::GameObject* model = Engine::Templates::Instantiate(carPrefabs);
    CarBehaviour* car = model ? model->GetComponent<CarBehaviour>() : nullptr;
    if (!car) {
        Engine::Log::Error("[Spawn] the car template {0} makes no car", carPrefabs);
        if (model) Engine::Destroy(*model);
        return {nullptr, nullptr};
    }
    model->SetPositionAndRotation(pos, quaternion);
    Engine::GameObject* driverObject =
        Engine::Templates::IsRegistered(playerPrefabs) ? Engine::Templates::Instantiate(playerPrefabs) : nullptr;
    if (!driverObject) driverObject = &Engine::GameObject::Create("Player");
    driverObject->SetPositionAndRotation(pos, quaternion);
    PlayerBehaviour* driver = driverObject->GetComponent<PlayerBehaviour>();
    if (!driver) driver = &driverObject->AddComponent<PlayerBehaviour>();
    driver->Car = Engine::Ref<CarBehaviour>(*car);
    if (std::none_of(PlayerList.begin(), PlayerList.end(), [&](const Engine::Ref<PlayerBehaviour>& d) { return d.Get() == driver; }))
        PlayerList.emplace_back(*driver);
    return {driver, car};
}

// The frame's delay lets the placing and set-up of the current frame finish before physics takes
// hold. The car is passed as a handle by value and tested afterwards, since it may be destroyed
// meanwhile.
Engine::Routine IngameController::IETurnOffKinematic(Engine::Ref<CarBehaviour> car) {
    co_await Engine::NextFrame();
    if (CarBehaviour* c = car.Get())
        if (Engine::Rigidbody* body = c->myRigidbody.Get()) body->SetIsKinematic(false);
}

void IngameController::PlaceOnPoint(CarBehaviour& car, const Engine::GameObject& point, float lift) {
    Engine::GameObject& obj = car.GetGameObject();
    Engine::RaycastHit hit;  // stays empty when the ground ray hits nothing
    const Engine::Vector3 ground = SetPositionCar::GetPostionAvaiable(point.Position(), obj, hit);
    // Without a hit the normal is zero and could not serve as an up direction, so world up is
    // used. On a slope the car tilts with the ground while facing the way the point does.
    const Engine::Vector3 up = hit.normal.sqrMagnitude() > 0.0f ? hit.normal : Engine::Vector3::up;
    // The lift goes along world up and not along the slope, so it changes only the height.
    obj.SetPositionAndRotation(ground + Engine::Vector3::up * lift, Engine::Quaternion::LookRotation(point.Forward(), up));
}

// Lets the cars pass through each other while still noticing the overlap: the solid colliders get
// trigger copies, then the original colliders are set to ignore one another.
void IngameController::IgnoreCarsCollision() {
    // Collected in full before the first copy is made, so the copies are neither copied again nor
    // included in the ignored pairs.
    std::vector<Engine::Collider*> colliders;
    for (CarBehaviour* car : Engine::FindObjectsOfType<CarBehaviour>(true))
        for (Engine::Collider* collider : car->GetGameObject().GetComponentsInChildren<Engine::Collider>(true))
            colliders.push_back(collider);
    for (Engine::Collider* collider : colliders) {
        if (!collider->IsActiveAndEnabled() || dynamic_cast<Engine::WheelCollider*>(collider)) continue;
        Engine::GameObject& carrier = collider->GetGameObject();
        // Copying this object would copy the whole car, with its controller and children, so it is
        // left out. Its collider still takes part in the ignored pairs.
        if (carrier.GetComponent<CarBehaviour>()) {
            Engine::Log::Warning("[Spawn] a collider on the car object {0} itself gets no trigger copy", carrier.Name());
            continue;
        }
        Engine::GameObject& copy = Engine::Instantiate(carrier, carrier.Parent());
        copy.SetName(carrier.Name());
        for (Engine::Collider* copied : copy.GetComponentsInChildren<Engine::Collider>(true)) copied->SetIsTrigger(true);
    }
    // Starting j after i handles each pair once: 4 colliders give 6 calls. Pairs within the same
    // car are included.
    for (std::size_t i = 0; i < colliders.size(); ++i)
        for (std::size_t j = i + 1; j < colliders.size(); ++j) Engine::Physics::IgnoreCollision(*colliders[i], *colliders[j]);
}

}  // namespace Vexor::Drivora2
