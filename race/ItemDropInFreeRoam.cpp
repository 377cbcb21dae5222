/*
 * Takes a world pick-up from placement to claim. Setup binds it to a reward point and gives it an
 * icon on each map, and Awake listens for trigger contacts. A contact by the local player's car
 * leads to Collect, which claims the saved point, plays the sound, shows the message and removes
 * the object, after the hide animation if that can report its end. The copied reward point and its
 * index tie the object to the account's list; both must still match that list before anything is
 * claimed.
 */
#include "race/ItemDropInFreeRoam.h"

#include "app/account/SaveDataManager.h"
#include "app/content/DataManager.h"
#include "core/sound/AnimationEvent.h"
#include "core/sound/SoundClipsSO.h"
#include "core/sound/SoundManager.h"
#include "core/text/Localization.h"
#include "engine/graphics/Sprite.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/reactive/TriggerStreams.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemConfig.h"
#include "items/ItemDatabase.h"
#include "race/IngameController.h"
#include "race/LargeMapController.h"
#include "race/MinimapController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/FreeRoamRewards.h"
#include "race/ports/RaceScreens.h"

namespace Vexor::Drivora2 {

namespace {

/// The picture's size when the catalogue gives only its name (pixels).
constexpr float kPictureSize = 64.0f;

// Compares the coordinates exactly, without a tolerance, so a saved point matches only while its
// values equal those copied in Setup.
bool SamePoint(const FreeRoamRewardPoint& a, const FreeRoamRewardPoint& b) {
    return a.rd == b.rd && a.p.x == b.p.x && a.p.y == b.p.y && a.p.z == b.p.z;
}

}  // namespace

// Leaves out the contact subscription and the collected flag, so a copy starts uncollected and
// gets its own subscription in Awake. A new field must be added here by hand or copies will lose
// it.
ItemDropInFreeRoam::ItemDropInFreeRoam(const ItemDropInFreeRoam& other)
    : Engine::Component(other),
      Icon(other.Icon),
      BgIcon(other.BgIcon),
      imgIconInMinimap(other.imgIconInMinimap),
      iconMinimap(other.iconMinimap),
      Animator(other.Animator),
      spriteAssetIcon(other.spriteAssetIcon),
      freeRoamRewardPoint(other.freeRoamRewardPoint),
      pointIndex(other.pointIndex),
      cam(other.cam),
      iconContainerForLargeMap(other.iconContainerForLargeMap) {}

void ItemDropInFreeRoam::Awake() {
    contact =
        Engine::TriggerStreams::Of(GetGameObject()).OnTriggerEnterAsObservable().Subscribe([this](Engine::Ref<Engine::Component> other) {
            // Contacts can still arrive while the hide animation plays, after Collect was called
            // directly; the flag turns them away.
            if (!other || collected) return;
            // The collider that touched may sit on a child of the car, so the car is looked up
            // through the parents.
            const CarBehaviour* car = other->GetGameObject().GetComponentInParent<CarBehaviour>(true);
            const IngameController* controller = IngameController::Instance();
            const PlayerBehaviour* me = controller ? controller->MyPlayer.Get() : nullptr;
            if (!car || !me || car != me->Car.Get()) return;
            // Ends the subscription before collecting, so a car with several colliders sets this
            // off once.
            contact.Dispose();
            Collect({});
        });
    contact.AddTo(*this);
}

// Setup must run before a claim can succeed: until then pointIndex is -1, which ClaimSavedPoint
// rejects.
void ItemDropInFreeRoam::Setup(const FreeRoamRewardPoint& item, int savedIndex) {
    cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    freeRoamRewardPoint = item;
    pointIndex = savedIndex;
    if (Engine::SpriteRenderer* icon = Icon.Get()) {
        const OtherModules::Inventory::IItemConfig* config = OtherModules::Inventory::ItemDatabase::TryGetItem(item.rd.i);
        if (config) {
            const Engine::Sprite sprite = Engine::Sprite::Create(config->Sprite(), kPictureSize, kPictureSize);
            icon->SetSprite(sprite);
            // Keeps the width; the height follows the picture's own proportions.
            Engine::GameObject& object = icon->GetGameObject();
            // For example, a 128 x 64 picture on an object with x scale 2 gets y scale 2 * (64 /
            // 128) = 1. A width of 0 leaves the scale as it was, which avoids a division by zero.
            Engine::Vector3 scale = object.LocalScale();
            if (sprite.rect.width > 0.0f) scale.y = scale.x * (sprite.rect.height / sprite.rect.width);
            object.SetLocalScale(scale);
        }
    }
    if (MinimapController* minimap = MinimapController::Instance()) minimap->AddIcon(GetGameObject(), *this);
    if (Engine::GameObject* source = iconMinimap.Get()) {
        Engine::GameObject& copy = Engine::Instantiate(*source);
        copy.SetLocalScale(Engine::Vector3::one * kLargeMapIconScale);
        // The copy has to be stored before AddIcon, which asks this object for its large-map icon
        // and only logs a warning when there is none.
        SetIconContainerForLargeMap(&copy);
        if (LargeMapController* large = LargeMapController::Ins()) large->AddIcon(GetGameObject(), *this);
    }
}

void ItemDropInFreeRoam::Collect(std::function<void()> onComplete) {
    if (collected) return;
    // Set before any other work, so a second call, even one made while the animation runs, returns
    // without claiming again. The completion passed to that second call does not run.
    collected = true;
    Engine::Log::Info("collect");
    ClaimSavedPoint();
    if (const Vexor::Drivora::DataManager* data = Vexor::Drivora::DataManager::Instance())
        if (data->SoundClips) Vexor::Utilities::SoundManager::PlayEffect(data->SoundClips->ShopCashRewardSound);
    if (Engine::Animator* animator = Animator.Get()) {
        animator->SetBool(kCollectParameter, true);
        AnimationEvent* events = animator->GetGameObject().GetComponent<AnimationEvent>();
        Engine::Event<>* hidden = events ? events->GetEvent(kHiddenEvent) : nullptr;
        if (hidden) {
            // The event fires later, when the pick-up may already be gone, so the listener holds a
            // reference it can test instead of a plain this. In that case onComplete is not run
            // either.
            hidden->AddListener([self = Engine::Ref<ItemDropInFreeRoam>(*this), onComplete] {
                if (!self) return;
                Engine::Destroy(self->GetGameObject());
                if (onComplete) onComplete();
            });
        } else {
            Engine::Log::Warning("[ItemDropInFreeRoam] '{0}' has no '{1}' event; it goes at once", GetGameObject().Name(), kHiddenEvent);
            Engine::Destroy(GetGameObject());
            if (onComplete) onComplete();
        }
    } else {
        Engine::Destroy(GetGameObject());
        if (onComplete) onComplete();
    }
    ShowUICollect(spriteAssetIcon, freeRoamRewardPoint.rd.a);
}

void ItemDropInFreeRoam::ClaimSavedPoint() {
    UserDataSaveData& userData = SaveDataManager::Instance().userData;
    std::vector<FreeRoamRewardPoint>& points = userData.WorldmapModeData.frrps;
    // The index alone is not enough, because the list may have changed since Setup. With 3 saved
    // points, index 4 is out of range, and index 1 counts only if that entry still equals the
    // copied point.
    if (pointIndex < 0 || pointIndex >= static_cast<int>(points.size()) ||
        !SamePoint(points[static_cast<std::size_t>(pointIndex)], freeRoamRewardPoint)) {
        Engine::Log::Warning("[ItemDropInFreeRoam] the reward point of '{0}' is no longer saved; nothing is claimed",
                             GetGameObject().Name());
        return;
    }
    // A reference into the account's list, not a copy, so that Claim works on the entry that Save
    // then writes.
    FreeRoamRewardPoint& saved = points[static_cast<std::size_t>(pointIndex)];
    // A point with ic already set skips both Claim and the save.
    if (saved.ic) return;
    IFreeRoamRewards::Current().Claim(saved);
    // Written at once, so that a restart does not offer the pick-up again.
    userData.Save();
}

void ItemDropInFreeRoam::ShowUICollect(const std::string& spriteAsset, long long amount) {
    const std::string text =
        Engine::Format("{0} x{1} <sprite name={2}>", Localization::GetContentOfKey("key_recieve"), amount, spriteAsset);
    IInGameUI::Current().ShowCollectItemSpecialEvent(text);
}

void ItemDropInFreeRoam::Update() {
    const Engine::Camera* camera = cam.Get();
    if (!camera) return;
    Engine::Vector3 away = GetGameObject().Position() - camera->GetGameObject().Position();
    // Dropping the height difference keeps the picture upright; it turns about the vertical axis
    // only.
    away.y = 0.0f;
    // With the camera straight above or below there is no direction to face, so the last rotation
    // stays. The limit is on the squared length, so it means 0.0001 units.
    if (away.sqrMagnitude() < 1e-8f) return;
    GetGameObject().SetRotation(Engine::Quaternion::LookRotation(away.normalized(), Engine::Vector3::up));
}

void ItemDropInFreeRoam::SetIconsActive(bool active) {
    Engine::GameObject* minimap = iconMinimap.Get();
    Engine::GameObject* large = iconContainerForLargeMap.Get();
    // Both icons are switched together or not at all. OnEnable can run before Setup has made the
    // large-map icon, and then nothing changes here.
    if (!minimap || !large) return;
    minimap->SetActive(active);
    large->SetActive(active);
}

void ItemDropInFreeRoam::OnDestroy() {
    contact.Dispose();
    // Only the minimap icon is destroyed here. The large-map copy goes in
    // LargeMapController::Update, once that finds its world object gone.
    if (Engine::GameObject* icon = iconMinimap.Get()) Engine::Destroy(*icon);
}

}  // namespace Vexor::Drivora2
