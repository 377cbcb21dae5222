/*
 * Builds the race scene's world and keeps its traffic in step with the race. Registration loads a
 * track template, and LoadTrack then adds chapter walls in free roam or traffic in a race. Traffic
 * is made in two stages: SpawnNPCAndCar picks poses along the node graph and requests models, and
 * OnTrafficCarLoaded, possibly frames later, joins each model to its driver. From then on the race
 * state signal drives OnRaceState, which hides the car or starts the routine that shows it.
 * Listeners address the traffic list by index, so its entries must keep their places until
 * OnDestroy.
 */
#include "race/MapController.h"

#include <algorithm>
#include <array>

#include "app/account/GameManager.h"
#include "app/content/AddressableLoader.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "race/BoundMesh.h"
#include "race/IngameController.h"
#include "race/NPCBehaviour.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarDead.h"
#include "race/car/CarModelDefine.h"
#include "race/car/CarTemplates.h"
#include "race/ports/StoryRaces.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TMath.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::GameManager;

namespace {

/// Distance from a traffic car's node to its lane (m), and its height above the node (m).
constexpr float kTrafficLane = 5.0f;
constexpr float kTrafficLift = 1.0f;
/// Spacing draws run from the even share of the track less this much up to the share (m).
constexpr float kTrafficSpacingSlack = 40.0f;
/// The first traffic car's walk starts at a node index drawn from this range.
constexpr int kFirstTrafficNodeMin = 20, kFirstTrafficNodeMax = 40;

/// The node at which the path along the first next nodes from `from` reaches `distance` (m);
/// none when a node without next nodes ends the walk first or after `maxSteps` steps.
NodeInfor* WalkAlong(NodeInfor& from, float distance, std::size_t maxSteps) {
    NodeInfor* node = &from;
    float walked = 0.0f;
    for (std::size_t step = 0; step < maxSteps; ++step) {
        const auto& next = node->NextNodesList();
        NodeInfor* following = next.empty() ? nullptr : next.front().Get();
        if (!following) return nullptr;
        // The distance is tested after the step, so the result is at least one node beyond the
        // start, even for a distance of zero or less. With nodes 15 m apart and a distance of 40 m
        // the sums are 15, 30 and 45, which gives the third node.
        walked += Engine::Vector3::Distance(node->Position, following->Position);
        node = following;
        if (walked >= distance) return node;
    }
    // Reached on a closed ring shorter than the distance: the step limit ends a walk that would
    // otherwise go round and round.
    return nullptr;
}

}  // namespace

MapController::MapController() : carNPCPrefabs(CarTemplates::BuiltIn()) {}

MapController* MapController::Instance() {
    if (MapController* live = instance.Get()) return live;
    // Covers a caller that asks before the component's own Awake has run. Register then loads the
    // track within this call, and the later Awake finds the controller already registered.
    if (MapController* found = Engine::FindObjectOfType<MapController>()) found->Register();
    return instance.Get();
}

// May run twice for one controller, from Instance and from Awake. The id comparison tells that
// harmless repeat from a second controller, whose object is destroyed.
void MapController::Register() {
    if (instance) {
        if (instance.Id() != Id()) Engine::Destroy(GetGameObject());
        return;
    }
    // Set before the track loads, so code that calls Instance during the load gets this controller
    // and does not start another registration.
    instance = Engine::Ref<MapController>(*this);
    const GameManager* game = GameManager::Instance();
    // Both indices must be chosen; a negative one selects the first race. Chapter 1 with race 2
    // gives the id "1-2", which LoadTrack turns into "Tracks/C2/Track 1-2", as the folder counts
    // chapters from one.
    if (game && game->ChapterIndex >= 0 && game->RaceTrackIndex >= 0)
        LoadTrack(Engine::Format("{0}-{1}", game->ChapterIndex, game->RaceTrackIndex), game->ChapterIndex, game->RaceTrackIndex);
    else
        LoadTrack("0-0", 0, 0);
}

// Without an ingame controller or a current play mode the answer is false, so the world is
// populated as for a race.
bool MapController::IsFreeRoam() {
    const IngameController* controller = IngameController::Instance();
    return controller && dynamic_cast<const PlaymodeFreeRoam*>(controller->CurrentPlayMode.Get()) != nullptr;
}

void MapController::LoadTrack(const std::string& trackID, int chapterIndex, int trackIndex) {
    std::string path = Engine::Format("Tracks/C{0}/Track {1}", chapterIndex + 1, trackID);
    if (!Engine::Templates::IsRegistered(path)) {
        Engine::Log::Error("[MapController] no track template '{0}'; loading '{1}'", path, kFallbackTrack);
        path = kFallbackTrack;
    }
    Engine::GameObject* copy = Engine::Templates::Instantiate(path);
    TrackInfor* track = copy ? copy->GetComponent<TrackInfor>() : nullptr;
    if (!track) {
        Engine::Log::Error("[MapController] track template '{0}' gave no track", path);
        // A copy without a TrackInfor is removed again, and CurentTrack and TrackPrefab keep their
        // earlier values.
        if (copy) Engine::Destroy(*copy);
        return;
    }
    TrackPrefab = path;
    CurentTrack = Engine::Ref<TrackInfor>(*track);
    // Looked up by the requested indices, also when the fallback track was loaded in place of the
    // requested one. It is assigned before Init, so the track is initialised with its
    // configuration in place.
    track->TrackModeConfig = IStoryRaces::Current().ConfiguredTrackMode(chapterIndex, trackIndex);
    if (!track->TrackModeConfig)
        Engine::Log::Warning("[MapController] no story configuration for chapter {0}, race {1}", chapterIndex, trackIndex);
    const bool freeRoam = IsFreeRoam();
    track->Init(freeRoam);
    if (freeRoam)
        SpawnWallBlockChapter();
    else
        SpawnNPCAndCar();
}

void MapController::SpawnNPCAndCar() {
    trafficCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    if (npcCount <= 0) return;
    TrackInfor* track = CurentTrack.Get();
    SplineInfor* graph = track ? track->splineInfor.Get() : nullptr;
    if (!graph || graph->NodePoints().empty()) {
        Engine::Log::Error("[MapController] the track has no navigation graph; no traffic");
        return;
    }
    const auto& nodes = graph->NodePoints();
    // The even share per car; the count was checked above, so the division is by at least one. On
    // a 4000 m track with 8 cars the share is 500 m and each spacing is drawn between 460 and 500
    // m, so the cars spread over roughly one lap.
    const float share = track->Length() / static_cast<float>(npcCount);
    NodeInfor* last = nullptr;
    for (int i = 0; i < npcCount; ++i) {
        const float spacing = Engine::Random::Range(share - kTrafficSpacingSlack, share);
        NodeInfor* start = last;
        // Only a car with no placed predecessor draws a start node; each later one walks on from
        // the last placed car. The index is limited to the last node, so a graph of 10 nodes
        // starts at node 9.
        if (!start) {
            const int index =
                std::min(Engine::Random::Range(kFirstTrafficNodeMin, kFirstTrafficNodeMax), static_cast<int>(nodes.size()) - 1);
            start = nodes[static_cast<std::size_t>(index)].Get();
        }
        NodeInfor* node = start ? WalkAlong(*start, spacing, nodes.size()) : nullptr;
        const int side = TMath::RandomSelect(std::array<int, 2>{-1, 1});
        // On a skip, last stays at the car placed before, and the next pass tries again from there
        // with a new spacing.
        if (!node) continue;  // the end of a route that is not a loop: one car fewer
        last = node;
        const Engine::GameObject& nodeObject = node->GetGameObject();
        // Side 1 puts the car 5 m along the node's right, side -1 the same distance to its left.
        const Engine::Vector3 position =
            node->Position + nodeObject.Right() * (static_cast<float>(side) * kTrafficLane) + Engine::Vector3::up * kTrafficLift;
        Engine::Quaternion rotation = nodeObject.Rotation();
        // A car on side -1 faces against the track. The half turn is multiplied from the left, so
        // it is about the world's up axis and not the node's own.
        if (side == -1) rotation = Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::up) * rotation;
        SpawnTrafficCar(position, rotation, side);
    }
}

void MapController::SpawnTrafficCar(const Engine::Vector3& position, const Engine::Quaternion& rotation, int side) {
    Engine::GameObject* driverObject = npcPrefab.empty() ? nullptr : Engine::Templates::Instantiate(npcPrefab);
    if (!npcPrefab.empty() && !driverObject)
        Engine::Log::Error("[MapController] no traffic driver template '{0}'; a bare driver drives", npcPrefab);
    NPCBehaviour* driver = driverObject ? driverObject->GetComponent<NPCBehaviour>() : nullptr;
    // Covers two cases: a template copy without an NPCBehaviour gets one added, and without any
    // copy a new object named "NPC" carries it.
    if (!driver) driver = &(driverObject ? *driverObject : Engine::GameObject::Create("NPC")).AddComponent<NPCBehaviour>();
    if (carNPCPrefabs.empty()) {
        Engine::Log::Error("[MapController] no traffic car models");
        return;
    }
    const std::string& key = TMath::RandomSelect(carNPCPrefabs);
    // The store copies a model at its template's pose, so the copy is made under a holder at the
    // spawn pose: the car is created where it will drive, and its world box is measured there.
    // The holder is inactive: the model gets no physics body until it appears in the race, so a
    // model made at once (its content cached) and one made frames later (fetched) leave the
    // physics world alike.
    Engine::GameObject& holder = Engine::GameObject::Create("Traffic " + key);
    holder.SetPositionAndRotation(position, rotation);
    holder.SetActive(false);
    // The callbacks can run after these objects are gone, so they hold references that are
    // resolved again on use, and their own copy of the key.
    const Engine::Ref<Engine::GameObject> holderRef(holder);
    const Engine::Ref<MapController> self(*this);
    const Engine::Ref<Engine::Component> driverRef(driver);
    Vexor::Drivora::AddressableLoader::InstantiateAsset(
        key, &holder, nullptr,
        [self, holderRef, driverRef, side](Engine::GameObject* model) {
            if (model) {
                // Deactivated before it leaves the inactive holder; in the other order the model
                // would become active in the scene as soon as it was detached.
                model->SetActive(false);
                model->SetParent(nullptr, true);
            }
            // The holder goes only after the model has been detached, otherwise the model would be
            // destroyed along with it. This happens even if the controller has gone in the
            // meantime.
            if (Engine::GameObject* h = holderRef.Get()) Engine::Destroy(*h);
            if (MapController* map = self.Get(); map && model) map->OnTrafficCarLoaded(*model, driverRef, side);
        },
        [holderRef, key](Engine::ContentHandle) {
            Engine::Log::Error("[MapController] traffic car '{0}' did not load", key);
            if (Engine::GameObject* h = holderRef.Get()) Engine::Destroy(*h);
        });
}

void MapController::OnTrafficCarLoaded(Engine::GameObject& model, Engine::Ref<Engine::Component> driverRef, int side) {
    CarBehaviour* car = model.GetComponent<CarBehaviour>();
    // Null when the driver was destroyed while the model loaded; the car is then still listed and
    // follows the race state, but is given no driver.
    NPCBehaviour* driver = dynamic_cast<NPCBehaviour*>(driverRef.Get());
    if (!car) {
        Engine::Log::Error("[MapController] traffic model '{0}' has no car", model.Name());
        return;
    }
    car->isBot = true;
    car->isNPC = true;
    if (!model.GetComponent<CarModelDefine>()) model.AddComponent<CarModelDefine>();
    // Made inactive, the model has not measured its box yet: the appearance tests it before showing it.
    BoundMesh* bounds = car->carBound.Get();
    if (!bounds) bounds = car->GetComponent<BoundMesh>();
    if (bounds) bounds->Measure();
    // The models are the racing cars': their wreck watch would take an oncoming car, which faces
    // against the track, for a wreck and turn it round.
    if (CarDead* dead = car->GetComponent<CarDead>()) Engine::Destroy(*dead);
    if (driver) {
        driver->Car = Engine::Ref<CarBehaviour>(*car);
        driver->sideRoad = side;
    }
    const Engine::Ref<CarBehaviour> carRef(*car);
    // The length of this list is what IsSpawnedAllNPC compares with npcCount.
    carNPCList.push_back(carRef);
    model.SetActive(false);
    StartRoutine(ReleaseBody(carRef));

    // The listener keeps the index and not a reference to the entry, because a later push_back may
    // move the vector's contents.
    const std::size_t index = traffic.size();
    traffic.push_back(TrafficCar{carRef});
    IngameController* controller = IngameController::Instance();
    if (!controller) return;
    traffic.back().stateKey = controller->OnControlStateChange.Add(
        [this, index](IngameController::stateGame state) { OnRaceState(index, state == IngameController::stateGame::Running); });
    // A model that arrives while the race already runs starts its appearance now: the state
    // listener hears only later changes.
    if (controller->StateGame == IngameController::stateGame::Running) OnRaceState(index, true);
}

void MapController::OnRaceState(std::size_t index, bool running) {
    TrafficCar& entry = traffic[index];
    // Ends an appearance still waiting from an earlier change. Without this a car could show
    // itself after the race had stopped, or two routines could wait for the same car.
    entry.appearance.Stop();
    CarBehaviour* car = entry.car.Get();
    if (!car) {
        // The car no longer exists, so its listener is removed here and the key is cleared.
        if (IngameController* controller = IngameController::Registered()) controller->OnControlStateChange.Remove(entry.stateKey);
        entry.stateKey = 0;
        return;
    }
    if (!running) {
        car->GetGameObject().SetActive(false);
        return;
    }
    entry.appearance = StartRoutine(AppearOutOfView(entry.car));
}

// The reference is taken by value so that it lives in the routine's own frame across the waits. It
// is resolved anew each frame, and the routine ends once the car is gone.
Engine::Routine MapController::AppearOutOfView(Engine::Ref<CarBehaviour> car) {
    while (CarBehaviour* c = car.Get()) {
        const Engine::Camera* camera = trafficCamera.Get();
        const BoundMesh* bounds = c->carBound.Get();
        if (!bounds) bounds = c->GetComponent<BoundMesh>();
        // A missing camera or missing bounds counts as out of view, so the car appears at once and
        // does not wait for a test that cannot be made.
        if (!camera || !bounds || !bounds->IsVisibleInCamera(*camera)) {
            c->GetGameObject().SetActive(true);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

// Leaves the body kinematic for one frame after the car is set up. Car and body are looked up
// after the wait, since either may have gone by then.
Engine::Routine MapController::ReleaseBody(Engine::Ref<CarBehaviour> car) {
    co_await Engine::NextFrame{};
    if (CarBehaviour* c = car.Get())
        if (Engine::Rigidbody* body = c->myRigidbody.Get()) body->SetIsKinematic(false);
}

void MapController::SpawnWallBlockChapter() {
    const int chapter = IStoryRaces::Current().GetCurrentChapterIndex();
    const auto walls = IStoryRaces::Current().ChapterBlockLines(chapter);
    if (!walls) return;
    Engine::GameObject& container = Engine::GameObject::Create("BlockLines");
    for (const BlockLinePoint& point : *walls) {
        Engine::GameObject* wall = Engine::Templates::Instantiate(BlockLine, &container);
        if (!wall) {
            // All walls share one template name, so the first failure stops the loop; the message
            // would otherwise repeat for each point.
            Engine::Log::Error("[MapController] no wall template '{0}'", BlockLine);
            return;
        }
        wall->SetPosition(point.Position);
        // Direction is applied as Euler angles here, not as a vector to look along.
        wall->SetEulerAngles(point.Direction);
    }
}

// Counts loaded cars, not requested ones: with npcCount at 8 it turns true when the eighth model
// has arrived, and with 0 it is true from the start.
bool MapController::IsSpawnedAllNPC() const { return IsFreeRoam() || static_cast<int>(carNPCList.size()) >= npcCount; }

Engine::GameObject* MapController::GetBossCinematicLocation(int chapterIndex) const {
    Engine::GameObject* locations = bossLocation.Get();
    if (!locations) {
        Engine::Log::Error("boss location config null!!");
        return nullptr;
    }
    if (chapterIndex < 0 || chapterIndex >= locations->ChildCount()) {
        Engine::Log::Error("[MapController] no boss location for chapter {0}", chapterIndex);
        return nullptr;
    }
    return &locations->Child(chapterIndex);
}

// Falls back to chapter 0 while no track is loaded.
Engine::GameObject* MapController::GetBossCinematicLocationCurrentChapter() const {
    const TrackInfor* track = CurentTrack.Get();
    return GetBossCinematicLocation(track ? track->GetChapterAndTrackIndex().first : 0);
}

// The listeners capture this controller, so they must be removed before it goes. A duplicate that
// never registered has no traffic and no track, and the id test keeps it from clearing the live
// registration.
void MapController::OnDestroy() {
    if (IngameController* controller = IngameController::Registered())
        for (TrafficCar& entry : traffic) controller->OnControlStateChange.Remove(entry.stateKey);
    traffic.clear();
    if (TrackInfor* track = CurentTrack.Get()) Engine::Destroy(track->GetGameObject());
    CurentTrack.Reset();
    TrackPrefab.clear();
    if (instance.Id() == Id()) instance.Reset();
}

}  // namespace Vexor::Drivora2
