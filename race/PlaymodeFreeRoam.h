#pragma once
// Free roam: the open drive through the chapter world, with pick-ups at the saved reward points.
#include <cstdint>
#include <map>
#include <vector>

#include "app/account/WorldmapModeData.h"
#include "race/PlaymodeBase.h"

namespace Vexor::Drivora2 {

/// Places the player's car where the world map asked, turns off the flip-and-stuck respawn and
/// lays out one pick-up per unclaimed reward point of the saved world-map state. It never
/// decides a race.
class PlaymodeFreeRoam final : public PlaymodeBase {
public:
    /// Height added on every axis to the roam position when the car is placed (m).
    static constexpr float kRoamLift = 0.4f;

    /// The pick-up templates for material, currency and key rewards (kept inactive).
    Engine::Ref<Engine::GameObject> ItemPrefabs_Material, ItemPrefabs_Currency, ItemPrefabs_Key;
    /// The pick-ups created.
    std::vector<Engine::Ref<Engine::GameObject>> ItemList;
    /// Each pick-up's reward point, by the pick-up object's packed id.
    std::map<std::uint64_t, FreeRoamRewardPoint> dict_ItemConfig;

    /// True when the race controller's current mode is free roam.
    static bool IsCurrent();

    /// The base's first frame; the reset button and the finish marker hide; the pick-ups are laid out.
    void Start() override;
    /// Places the local car again whenever the local driver changes.
    void Update() override;

private:
    void SpawnPickUps();
    void PlaceCar();
    Engine::ObjectId placedDriver;
};

}  // namespace Vexor::Drivora2
