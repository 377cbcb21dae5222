/*
 * Shows the free-roam map by converting world positions into positions on the map image. Register
 * sets up the single instance, its time-scale slot and the two pairs of corners that the
 * conversion rests on. ShowIcon then records icons with their world objects, and Update moves them
 * and the player's marker and drops icons whose object has gone. Show opens or closes the map,
 * using the slot to stop the game and the marker's position to scroll.
 */
#include "race/LargeMapController.h"

#include <algorithm>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/MapIcons.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

// Registers on demand, so callers can reach the map before its own Awake has run.
LargeMapController* LargeMapController::Ins() {
    if (!ins)
        if (LargeMapController* found = Engine::FindObjectOfType<LargeMapController>(true)) found->Register();
    return ins.Get();
}

// Reached from both Ins and Awake, so the same instance may come here twice; the second time it
// returns with its slot and corners untouched.
void LargeMapController::Register() {
    if (ins) {
        if (ins.Id() != Id()) Engine::Destroy(GetGameObject());
        return;
    }
    ins = Engine::Ref<LargeMapController>(*this);
    if (TimeScaleController* scale = TimeScaleController::Instance()) SlotTimeScale = scale->CreatSlot(*this);
    const MapController* map = MapController::Instance();
    spriteMinimap = map ? map->MinimapTextures : Engine::Ref<Engine::SpriteRenderer>();
    if (const Engine::SpriteRenderer* picture = spriteMinimap.Get()) {
        const Engine::Bounds bounds = picture->WorldBounds();
        botLeftWorld = bounds.min();
        topRightWorld = bounds.max();
    } else {
        Engine::Log::Warning("[LargeMapController] the race world has no map picture");
    }
    if (Engine::Image* image = imgMinimap.Get())
        if (Engine::RectTransform* rect = image->GetGameObject().GetComponent<Engine::RectTransform>()) {
            // The corners are measured from the image's centre: a size of 800 x 600 gives (-400,
            // -300) and (400, 300).
            const Engine::Vector2 size = rect->Size();
            botLeftLocalMinimap = {-size.x / 2.0f, -size.y / 2.0f, 0.0f};
            topRightLocalMinimap = {size.x / 2.0f, size.y / 2.0f, 0.0f};
        }
    // Starts closed, with the slot at 1, so the map does not hold the game still before it is
    // first opened.
    Show(false);
}

void LargeMapController::OnDestroy() {
    // A duplicate destroyed by Register also ends up here and must not clear the registered
    // instance or remove its slot.
    if (ins.Id() != Id()) return;
    ins.Reset();
    if (TimeScaleController* scale = TimeScaleController::Instance(); scale && SlotTimeScale) scale->RemoveSlot(SlotTimeScale);
}

void LargeMapController::AddIcon(Engine::GameObject& source, IIconInLargeMap& icon) {
    if (Engine::GameObject* object = icon.IconContainerForLargeMap())
        ShowIcon(source, *object);
    else
        Engine::Log::Warning("[LargeMapController] '{0}' has no large-map icon", source.Name());
}

void LargeMapController::ShowIcon(Engine::GameObject& obj, Engine::GameObject& icon) {
    // Looks at the icon only: registering it again, even for another world object, keeps the first
    // pairing.
    for (const auto& [registered, source] : dict_icon_Object)
        if (registered.Id() == icon.Id()) return;
    for (Engine::Graphic* graphic : icon.GetComponentsInChildren<Engine::Graphic>(true)) graphic->SetMaskable(true);
    Engine::Image* image = imgMinimap.Get();
    icon.SetParent(image ? &image->GetGameObject() : nullptr, true);
    icon.SetAsFirstSibling();
    dict_icon_Object.emplace_back(Engine::Ref<Engine::GameObject>(icon), Engine::Ref<Engine::GameObject>(obj));
}

void LargeMapController::Show(bool active) {
    // Outside free roam a request to open is handled as a close, so the slot goes back to 1 and
    // the content is hidden.
    const bool open = active && PlaymodeFreeRoam::IsCurrent();
    if (SlotTimeScale) SlotTimeScale->timeScale = open ? 0.0f : 1.0f;
    if (Engine::GameObject* root = content.Get()) root->SetActive(open);
    if (!open) return;
    Engine::ScrollRect* scroll = scrollMinimap.Get();
    Engine::RectTransform* marker = markIconPlayer.Get();
    if (!scroll || !marker) return;
    // Turns the marker's position into a scroll fraction. On an image 800 wide, x = 200 lies 600
    // from the left edge, so the horizontal position is 600 / 800 = 0.75.
    const Engine::Vector2 at = marker->AnchoredPosition();
    scroll->SetHorizontalNormalizedPosition(TMath::Remap(at.x, botLeftLocalMinimap.x, topRightLocalMinimap.x, 0.0f, 1.0f));
    scroll->SetVerticalNormalizedPosition(TMath::Remap(at.y, botLeftLocalMinimap.y, topRightLocalMinimap.y, 0.0f, 1.0f));
}

// Height is ignored. If the picture covers world x from 0 to 1000 and the image is 800 wide, world
// x = 750 maps to -400 + 0.75 * 800 = 200.
Engine::Vector2 LargeMapController::getPosInMinimap(const Engine::Vector3& worldPos) const {
    return {TMath::Remap(worldPos.x, botLeftWorld.x, topRightWorld.x, botLeftLocalMinimap.x, topRightLocalMinimap.x),
            TMath::Remap(worldPos.z, botLeftWorld.z, topRightWorld.z, botLeftLocalMinimap.y, topRightLocalMinimap.y)};
}

void LargeMapController::Update() {
    if (!PlaymodeFreeRoam::IsCurrent()) return;
    const IngameController* controller = IngameController::Instance();
    const PlayerBehaviour* me = controller ? controller->MyPlayer.Get() : nullptr;
    const CarBehaviour* car = me ? me->Car.Get() : nullptr;
    if (Engine::RectTransform* marker = markIconPlayer.Get(); marker && car) {
        const Engine::GameObject& carObject = car->GetGameObject();
        const Engine::Vector2 at = getPosInMinimap(carObject.Position());
        marker->SetAnchoredPosition(at);
        // Maps a point just ahead of the car and takes the difference, so the heading follows the
        // map's own scale on each axis instead of the raw world angle.
        const Engine::Vector2 ahead = getPosInMinimap(carObject.Position() + carObject.Forward()) - at;
        const Engine::Vector3 right(ahead.x, ahead.y, 0.0f);
        // A car pointing almost straight up or down has no heading on the map; the marker then
        // keeps its last rotation.
        if (right.sqrMagnitude() > 1e-12f)
            marker->GetGameObject().SetRotation(Engine::Quaternion::FromToRotation(Engine::Vector3::right, right));
    }
    // Iterates over a copy, because entries are erased from the real list inside the loop and that
    // would invalidate its iterators.
    const auto entries = dict_icon_Object;
    for (const auto& [icon, source] : entries) {
        // A destroyed world object takes its icon with it; a collected pick-up loses its large-map
        // icon this way.
        if (!source) {
            dict_icon_Object.erase(std::remove_if(dict_icon_Object.begin(), dict_icon_Object.end(),
                                                  [&](const auto& entry) { return entry.first.Id() == icon.Id(); }),
                                   dict_icon_Object.end());
            if (Engine::GameObject* object = icon.Get()) Engine::Destroy(*object);
            continue;
        }
        if (Engine::GameObject* object = icon.Get()) {
            const Engine::Vector2 at = getPosInMinimap(source->Position());
            object->SetLocalPosition({at.x, at.y, 0.0f});
        }
    }
}

}  // namespace Vexor::Drivora2
