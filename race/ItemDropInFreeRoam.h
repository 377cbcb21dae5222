#pragma once
// A free-roam pick-up: a floating item picture in the world with icons on both maps; the local
// car claims it by driving into it.
#include <functional>
#include <string>

#include "app/account/WorldmapModeData.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/reactive/Disposable.h"
#include "race/MapIcons.h"

namespace Engine {
class Animator;
class Camera;
class GameObject;
class Image;
class SpriteRenderer;
}  // namespace Engine

namespace Vexor::Drivora2 {

/// Something the player picks up in the world.
class ICollectable {
public:
    virtual ~ICollectable() = default;
    /// The name of the text sprite used in the collect message.
    virtual std::string SpriteAssetIcon() const = 0;
    /// Claims it; `onComplete` (when given) runs once it has gone.
    virtual void Collect(std::function<void()> onComplete) = 0;
};

/// The pick-up of one free-roam reward point.
class ItemDropInFreeRoam final : public Engine::Component, public ICollectable, public IIconInMinimap, public IIconInLargeMap {
public:
    /// The animator's bool that starts the hide animation, and the event at its end.
    static constexpr const char* kCollectParameter = "IsCollect";
    static constexpr const char* kHiddenEvent = "OnCompleteHide";
    /// The large-map icon's scale: the minimap icon's, times 3 and then doubled.
    static constexpr float kLargeMapIconScale = 6.0f;

    ItemDropInFreeRoam() = default;
    ItemDropInFreeRoam(const ItemDropInFreeRoam& other);

    /// The item's picture and its background.
    Engine::Ref<Engine::SpriteRenderer> Icon, BgIcon;
    /// The minimap icon's image and object.
    Engine::Ref<Engine::Image> imgIconInMinimap;
    Engine::Ref<Engine::GameObject> iconMinimap;
    /// The pick-up's animator (bool "IsCollect"; an AnimationEvent "OnCompleteHide" beside it).
    Engine::Ref<Engine::Animator> Animator;
    /// The name of the text sprite of the collect message.
    std::string spriteAssetIcon;
    /// The reward point this pick-up stands for.
    FreeRoamRewardPoint freeRoamRewardPoint;
    /// Its index among the saved reward points (-1: none).
    int pointIndex = -1;
    Engine::Ref<Engine::Camera> cam;

    /// Binds the pick-up to a reward point (saved at `savedIndex`), shows the item's picture and
    /// puts its icons on both maps.
    void Setup(const FreeRoamRewardPoint& item, int savedIndex = -1);
    /// The collect message in the display's pick-up banner.
    void ShowUICollect(const std::string& spriteAsset, long long amount);

    std::string SpriteAssetIcon() const override { return spriteAssetIcon; }
    /// Claims the saved point and writes the account's user data; the message shows at once and
    /// the pick-up is destroyed at the end of its hide animation.
    void Collect(std::function<void()> onComplete) override;
    Engine::GameObject* IconContainer() override { return iconMinimap.Get(); }
    Engine::GameObject* IconContainerForLargeMap() override { return iconContainerForLargeMap.Get(); }
    void SetIconContainerForLargeMap(Engine::GameObject* icon) { iconContainerForLargeMap = Engine::Ref<Engine::GameObject>(icon); }

    /// Starts listening for the local car.
    void Awake() override;
    /// Turns to face away from the camera.
    void Update() override;
    void OnEnable() override { SetIconsActive(true); }
    void OnDisable() override { SetIconsActive(false); }
    /// The minimap icon goes with the pick-up.
    void OnDestroy() override;

private:
    void SetIconsActive(bool active);
    /// Claims the saved point when it is still the one this pick-up stands for.
    void ClaimSavedPoint();

    Engine::Ref<Engine::GameObject> iconContainerForLargeMap;
    Engine::Disposable contact;
    bool collected = false;
};

}  // namespace Vexor::Drivora2
