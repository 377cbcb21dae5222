/*
 * Draws the route for the minimap and keeps its icons and camera in place. The line, the icon
 * templates and the camera holder are reached through MapController, while drivers come from
 * IngameController. Start chooses what is visible and draws the track; Update then adds icons for
 * newly listed drivers and moves everything each frame. Car icons are placed in the world at the
 * car's position without its height, whereas pick-up icons registered by AddIcon are interface
 * objects, placed by projecting their source through the minimap camera.
 */
#include "race/MinimapController.h"

#include "engine/math/FloatBits.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/MapIcons.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/LevelTrack.h"
#include "race/track/LevelTrackData.h"
#include "race/track/NodeInfor.h"
#include "race/track/TMath.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

namespace {

// Puts a point on the plane y = 0, so the route, the icons and the projected pick-ups share one
// height whatever the slope of the road.
Engine::Vector3 Flat(const Engine::Vector3& v) { return {v.x, 0.0f, v.z}; }

std::vector<Engine::Vector3> FlatPositions(const std::vector<TrackPoint>& points) {
    std::vector<Engine::Vector3> out;
    out.reserve(points.size());
    for (const TrackPoint& p : points) out.push_back(Flat(p.Position));
    return out;
}

// An empty or expired reference is skipped, so optional scene objects need no test at the call.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

MinimapController* MinimapController::Instance() {
    if (!instance)
        if (MinimapController* found = Engine::FindObjectOfType<MinimapController>()) found->Register();
    return instance.Get();
}

// Safe to repeat for the same controller, as happens when Instance registers it early; only one
// with a different id destroys its object.
void MinimapController::Register() {
    if (instance) {
        if (instance.Id() != Id()) Engine::Destroy(GetGameObject());
        return;
    }
    instance = Engine::Ref<MinimapController>(*this);
}

void MinimapController::OnDestroy() {
    if (instance.Id() == Id()) instance.Reset();
}

// Without a map or a camera holder the reference becomes empty, and IconPosition then answers
// zero.
void MinimapController::RefreshCamera() {
    const MapController* map = MapController::Instance();
    const Engine::GameObject* holder = map ? map->CameraMinimap.Get() : nullptr;
    camMinimap = Engine::Ref<Engine::Camera>(holder ? holder->GetComponentInChildren<Engine::Camera>(true) : nullptr);
}

void MinimapController::Start() {
    RefreshCamera();
    MapController* map = MapController::Instance();
    if (!map) return;
    const bool freeRoam = PlaymodeFreeRoam::IsCurrent();
    // Free roam shows the map picture and a race shows the route line, never both.
    if (Engine::SpriteRenderer* picture = map->MinimapTextures.Get()) picture->GetGameObject().SetActive(freeRoam);
    if (Engine::LineRenderer* line = map->TrackLine.Get()) line->GetGameObject().SetActive(!freeRoam);
    // The enemy icon serves only as a template: it stays hidden, and AddMissingCars activates each
    // copy it makes.
    SetActive(map->EnemyIcon, false);
    // Runs after the line was switched on or off, because the sub route lines are copied from it
    // and take over that state.
    DrawTrack();
}

// Each call creates new line objects for the sub routes, so calling it again for the same track
// would add a second set.
void MinimapController::DrawTrack() {
    MapController* map = MapController::Instance();
    const TrackInfor* track = map ? map->CurentTrack.Get() : nullptr;
    if (!track) return;
    const bool freeRoam = PlaymodeFreeRoam::IsCurrent();
    const LevelTrackData* data = track->TrackData.Get();
    if (Engine::LineRenderer* line = map->TrackLine.Get(); line && data && data->Data) {
        line->SetPositions(FlatPositions(data->Data->MainTrack->Points));
        line->SetLoop(track->IsLoop());
        Engine::GameObject& lineObject = line->GetGameObject();
        for (std::size_t i = 0; i < data->Data->SubTrack.size(); ++i) {
            const std::shared_ptr<RaceTrack>& sub = data->Data->SubTrack[i];
            if (!sub) continue;
            // The copy brings along the main line's look as well as its points and loop flag. The
            // points are therefore replaced and the loop is switched off, as a sub route is drawn
            // open even on a loop track.
            Engine::GameObject& copy = Engine::Instantiate(lineObject, lineObject.Parent());
            copy.SetName("Sub track " + std::to_string(i));
            if (Engine::LineRenderer* subLine = copy.GetComponent<Engine::LineRenderer>()) {
                subLine->SetPositions(FlatPositions(sub->Points));
                subLine->SetLoop(false);
            }
        }
    }
    // The start icon is shown only in a race from one place to another; on a loop it is hidden and
    // its position is left alone.
    if (Engine::GameObject* start = map->StartIcon.Get()) {
        start->SetActive(!track->IsLoop() && !freeRoam);
        if (!track->IsLoop())
            if (const NodeInfor* node = track->StartNodeInfor.Get()) start->SetPosition(Flat(node->Position));
    }
    if (Engine::GameObject* finish = map->FinishIcon.Get()) {
        finish->SetActive(!freeRoam);
        // Unlike the start icon, this one is also turned, to look along the node's direction.
        if (const NodeInfor* node = track->FinishNodeInfor.Get())
            finish->SetPositionAndRotation(Flat(node->Position), Engine::Quaternion::LookRotation(node->Direction, Engine::Vector3::up));
    }
}

// Can be repeated: a driver whose car already has an entry is passed over, and one without a car
// is left out.
void MinimapController::AddMissingCars() {
    const IngameController* controller = IngameController::Instance();
    MapController* map = MapController::Instance();
    if (!controller || !map) return;
    for (const Engine::Ref<PlayerBehaviour>& driverRef : controller->PlayerList) {
        const PlayerBehaviour* driver = driverRef.Get();
        CarBehaviour* car = driver ? driver->Car.Get() : nullptr;
        if (!car) continue;
        bool known = false;
        for (const CarIconData& data : carIconDatas) known = known || data.Car.Get() == car;
        if (known) continue;
        Engine::GameObject* icon = nullptr;
        // The player's own icon is the scene object itself, not a copy, whereas each opponent gets
        // a copy of the template beside it.
        if (driverRef.Id() == controller->MyPlayer.Id()) {
            icon = map->MyIcon.Get();
        } else if (Engine::GameObject* enemy = map->EnemyIcon.Get()) {
            icon = &Engine::Instantiate(*enemy, enemy->Parent());
            icon->SetActive(true);
            // The template holds both looks as named children, and exactly the one matching isBoss
            // is left on where both exist.
            if (Engine::GameObject* plain = icon->Find("Enemy Icon")) plain->SetActive(!driver->isBoss);
            if (Engine::GameObject* boss = icon->Find("Enemy Icon Boss")) boss->SetActive(driver->isBoss);
        }
        // The entry is made even without an icon, so the car counts as known; Update passes over
        // such entries.
        CarIconData& data = carIconDatas.emplace_back();
        data.Car = Engine::Ref<CarBehaviour>(*car);
        data.Icon = Engine::Ref<Engine::GameObject>(icon);
    }
}

void MinimapController::Update() {
    const IngameController* controller = IngameController::Instance();
    const int count = controller ? static_cast<int>(controller->PlayerList.size()) : 0;
    // The search for new cars runs only when the number of drivers differs from the last one seen,
    // for example from 0 to 6, and not in every frame.
    if (count != sampledCount) {
        sampledCount = count;
        AddMissingCars();
    }
    const PlayerBehaviour* me = controller ? controller->MyPlayer.Get() : nullptr;
    const CarBehaviour* myCar = me ? me->Car.Get() : nullptr;
    const MapController* map = MapController::Instance();
    for (CarIconData& data : carIconDatas) {
        const CarBehaviour* car = data.Car.Get();
        Engine::GameObject* icon = data.Icon.Get();
        if (!car || !icon) continue;
        const Engine::GameObject& carObject = car->GetGameObject();
        const Engine::Vector3 position = Flat(carObject.Position());
        const Engine::Quaternion carRotation = carObject.Rotation();
        // The heading is worked out again only when the rotation differs in its bits from the one
        // last used. The turned flag forces the first calculation, when there is no earlier
        // rotation to compare with.
        if (!data.turned || !Engine::SameBits(carRotation, data.turnedFrom)) {
            data.turned = true;
            data.turnedFrom = carRotation;
            data.heading = carRotation * Engine::Vector3::forward;
        }
        // The icon's turn is looked up from the heading only when someone reads it.
        icon->SetPositionAndLookRotation(position, data.heading);
        // The camera holder follows the player's own car by taking the pose of its icon, so the
        // map moves and turns with that car.
        if (car == myCar && map)
            if (Engine::GameObject* camera = map->CameraMinimap.Get()) {
                // Under the icon's parent the same world pose gives the local pose the icon was just
                // given: the camera takes that one.
                if (camera->Parent() == icon->Parent())
                    camera->SetLocalPositionAndRotationOf(*icon);
                else
                    camera->SetPositionAndLookRotation(position, data.heading);
            }
        // The icon follows its car's active state, and the comparison limits the call to actual
        // changes.
        if (icon->ActiveSelf() != carObject.ActiveSelf()) icon->SetActive(carObject.ActiveSelf());
    }
    // Comes after the cars, so pick-ups are projected with the camera already moved for this
    // frame. The index advances only when an entry is kept: after erasing entry 1 of three, the
    // former entry 2 sits at 1 and is looked at next.
    for (std::size_t i = 0; i < pickUps.size();) {
        const Engine::GameObject* source = pickUps[i].source.Get();
        Engine::RectTransform* icon = pickUps[i].icon.Get();
        if (!source || !icon) {
            pickUps.erase(pickUps.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // While the source is inactive its icon stays at the last position.
        if (source->ActiveInHierarchy()) icon->SetAnchoredPosition(IconPosition(source->Position()));
        ++i;
    }
}

void MinimapController::AddIcon(Engine::GameObject& source, IIconInMinimap& iconInMinimap) {
    // The camera is looked up again with each new icon, so one that appeared or was replaced after
    // Start is picked up.
    RefreshCamera();
    Engine::GameObject* icon = iconInMinimap.IconContainer();
    if (!icon) {
        Engine::Log::Warning("[MinimapController] '{0}' has no minimap icon", source.Name());
        return;
    }
    icon->SetName(icon->Name() + "--" + source.Name());
    Engine::RectTransform* panel = minimap.Get();
    icon->SetParent(panel ? &panel->GetGameObject() : nullptr, false);
    icon->SetAsLastSibling();
    icon->SetLocalPosition(Engine::Vector3::zero);
    Engine::RectTransform* rect = icon->GetComponent<Engine::RectTransform>();
    if (!rect) {
        Engine::Log::Warning("[MinimapController] the minimap icon '{0}' is no interface object", icon->Name());
        return;
    }
    // Only icons with a RectTransform get this far. From here on Update moves the icon, and drops
    // the entry once the source or the icon has gone.
    pickUps.push_back({Engine::Ref<Engine::GameObject>(source), Engine::Ref<Engine::RectTransform>(*rect)});
}

Engine::Vector3 MinimapController::GetViewportPointInMinimap(const Engine::Vector3& worldPosition) const {
    const Engine::Camera* camera = camMinimap.Get();
    return camera ? camera->WorldToViewportPoint(worldPosition) : Engine::Vector3::zero;
}

Engine::Vector2 MinimapController::IconPosition(const Engine::Vector3& worldPosition) const {
    const Engine::Camera* camera = camMinimap.Get();
    if (!camera) return Engine::Vector2::zero;
    const Engine::Vector3 p = Flat(worldPosition);
    const Engine::Vector3 v = GetViewportPointInMinimap(p);
    const Engine::GameObject& eye = camera->GetGameObject();
    // The sign tells whether the point lies in front of the camera's plane or behind it. A
    // perspective projection mirrors points behind, so both viewport coordinates change sign with
    // it.
    const float s = TMath::Sign(Engine::Vector3::Dot(eye.Forward(), p - eye.Position()));
    // The viewport range 0 to 1 becomes -kIconRadius to kIconRadius, with the panel's centre as
    // origin: in front of the camera 0.5 gives 0 and 0.75 gives half the radius.
    Engine::Vector2 at(TMath::Remap(v.x * s, 0.0f, 1.0f, -kIconRadius, kIconRadius),
                       TMath::Remap(v.y * s, 0.0f, 1.0f, -kIconRadius, kIconRadius));
    // Far pick-ups stay on the rim of the round map in their own direction. Viewport (1, 1) maps
    // to a point about 1.41 radii out and is drawn back to about 0.71 of the radius on each axis.
    if (at.magnitude() > kIconRadius) at = at.normalized() * kIconRadius;
    return at;
}

}  // namespace Vexor::Drivora2
