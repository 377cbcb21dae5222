/*
 * Lays out saved rewards as pick-ups when the mode starts and puts the local car at the roam pose
 * held by the game manager. Start fills ItemList and dict_ItemConfig; Update compares the local
 * driver's id with placedDriver each frame and calls PlaceCar when a new driver appears. IsCurrent
 * stands apart from both and answers from the race controller's current mode.
 */
#include "race/PlaymodeFreeRoam.h"

#include "app/account/GameManager.h"
#include "app/account/SaveDataManager.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/ItemDatabase.h"
#include "race/IngameController.h"
#include "race/ItemDropInFreeRoam.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarDead.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceScreens.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

// Without a controller or mode the answer is false and the cached pair is left alone; otherwise
// the cast runs only when the mode's id differs from the last one tested.
bool PlaymodeFreeRoam::IsCurrent() {
    const IngameController* controller = IngameController::Instance();
    const PlaymodeBase* mode = controller ? controller->CurrentPlayMode.Get() : nullptr;
    if (!mode) return false;
    // Asked every frame; an object's id names it for the whole process, so a mode keeps its answer.
    static Engine::ObjectId testedMode;
    static bool freeRoam = false;
    if (!(mode->Id() == testedMode)) {
        testedMode = mode->Id();
        freeRoam = dynamic_cast<const PlaymodeFreeRoam*>(mode) != nullptr;
    }
    return freeRoam;
}

void PlaymodeFreeRoam::Start() {
    PlaymodeBase::Start();
    IInGameUI::Current().ShowBtnReset(false);
    if (TrackInfor* track = Track()) track->ShowHideFinish(false);
    SpawnPickUps();
}

void PlaymodeFreeRoam::SpawnPickUps() {
    const std::vector<FreeRoamRewardPoint>& saved = SaveDataManager::Instance().userData.WorldmapModeData.frrps;
    // The index counts skipped points too, because Setup receives it as the point's place in the
    // saved list: if only points 0 and 2 pass, their pick-ups get 0 and 2.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const FreeRoamRewardPoint& point = saved[i];
        if (point.ic) continue;
        OtherModules::Inventory::IItemConfig* config = OtherModules::Inventory::ItemDatabase::TryGetItem(point.rd.i);
        Engine::GameObject* chosen = nullptr;
        // A null config fails all three casts, so an unknown item ends with no template and is
        // skipped after the warning.
        if (dynamic_cast<CurrencyConfig*>(config))
            chosen = ItemPrefabs_Currency.Get();
        else if (dynamic_cast<MaterialConfig*>(config))
            chosen = ItemPrefabs_Material.Get();
        else if (dynamic_cast<KeyConfig*>(config))
            chosen = ItemPrefabs_Key.Get();
        if (!config) Engine::Log::Warning("[PlaymodeFreeRoam] the reward item {0} is unknown; it gets no pick-up", point.rd.i);
        if (!chosen) continue;
        Engine::Log::Info("Spawn Item Freeroam: {0}", chosen->Name());
        Engine::GameObject& pickUp = Engine::Instantiate(*chosen, &GetGameObject());
        // The extra turn is applied in world space and brings the copy's up axis onto world up, so
        // a template tilted by 20 degrees ends upright.
        pickUp.SetPositionAndRotation(point.p.ToVector3(),
                                      Engine::Quaternion::FromToRotation(pickUp.Up(), Engine::Vector3::up) * pickUp.Rotation());
        pickUp.SetActive(true);
        if (ItemDropInFreeRoam* drop = pickUp.GetComponent<ItemDropInFreeRoam>())
            drop->Setup(point, static_cast<int>(i));
        else
            Engine::Log::Error("[PlaymodeFreeRoam] the pick-up template '{0}' has no ItemDropInFreeRoam", chosen->Name());
        dict_ItemConfig[pickUp.Id().Packed()] = point;
        ItemList.push_back(Engine::Ref<Engine::GameObject>(pickUp));
    }
}

void PlaymodeFreeRoam::Update() {
    PlaymodeBase::Update();
    const IngameController* controller = IngameController::Instance();
    const PlayerBehaviour* me = controller ? controller->MyPlayer.Get() : nullptr;
    const Engine::ObjectId current = me ? me->Id() : Engine::ObjectId{};
    if (current == placedDriver) return;
    // Losing the driver stores the empty id, so the same driver coming back is placed again.
    placedDriver = current;
    if (me) PlaceCar();
}

void PlaymodeFreeRoam::PlaceCar() {
    CarBehaviour* car = LocalPlayerCar();
    const Vexor::Drivora::GameManager* game = Vexor::Drivora::GameManager::Instance();
    if (!car || !game) return;
    Engine::GameObject& object = car->GetGameObject();
    // The lift goes on all three axes, so a roam position of (10, 2, 5) puts the car at (10.4,
    // 2.4, 5.4).
    object.SetPositionAndRotation(game->RoamPosition + Engine::Vector3::one * kRoamLift,
                                  Engine::Quaternion::LookRotation(game->RoamDirection, game->RoamUp));
    // No flip or stuck respawn in free roam.
    if (CarDead* watch = object.GetComponent<CarDead>()) Engine::Destroy(*watch);
}

}  // namespace Vexor::Drivora2
