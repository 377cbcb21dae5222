/*
 * Drives the turn-sign warning from the local car's navigation data. Each frame Update goes from
 * the car's nearest node to the sign data attached to it, then sets the icon's visibility,
 * picture, screen position and distance text. Start finds the camera and hides the icon, while
 * myCar is filled in by Update once the local driver has a car.
 */
#include "race/RoadSignShow.h"

#include "engine/objects/GameObject.h"
#include "engine/platform/Format.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/NodeInfor.h"
#include "race/track/SignRoad.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

void RoadSignShow::Start() {
    cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    const MapController* map = MapController::Instance();
    if (const TrackInfor* track = map ? map->CurentTrack.Get() : nullptr) SplineInfor = track->splineInfor;
    Hide();
}

void RoadSignShow::Hide() {
    if (Engine::GameObject* icon = roadSignObject.Get(); icon && icon->ActiveSelf()) icon->SetActive(false);
}

void RoadSignShow::Update() {
    const IngameController* controller = IngameController::Instance();
    // The icon needs no hiding here because Start has already done it.
    if (controller && dynamic_cast<const PlaymodeFreeRoam*>(controller->CurrentPlayMode.Get())) return;
    if (!myCar && controller)
        if (const PlayerBehaviour* me = controller->MyPlayer.Get())
            if (const CarBehaviour* car = me->Car.Get()) myCar = Engine::Ref<CarNavCalculate>(car->GetComponent<CarNavCalculate>());
    const CarNavCalculate* nav = myCar.Get();
    const NodeInfor* node = nav ? nav->NearestNodeInfor.Get() : nullptr;
    // Without a node the display keeps its last state; a node without a sign hides it.
    if (!node) return;
    SignRoad* sign = node->NearestSignRoadData ? node->NearestSignRoadData->signRoad.Get() : nullptr;
    if (!sign) {
        Hide();
        return;
    }
    // A sign was found, so NearestSignRoadData is not null here.
    const float d = node->NearestSignRoadData->Distance;
    // With the default range, 299.9 shows the icon and exactly 300 hides it.
    if (Engine::GameObject* icon = roadSignObject.Get()) icon->SetActive(rangeAppear.x < d && d < rangeAppear.y);
    if (Engine::Image* image = imgRoadSign.Get()) {
        switch (sign->Sign) {
            case SignRoad::RoadSign::Left: image->SetSprite(sprLeft); break;
            case SignRoad::RoadSign::Right: image->SetSprite(sprRight); break;
            case SignRoad::RoadSign::CheckLeft: image->SetSprite(sprCheckLeft); break;
            case SignRoad::RoadSign::CheckRight: image->SetSprite(sprCheckRight); break;
            case SignRoad::RoadSign::TurnBack: image->SetSprite(sprTurnBack); break;
            case SignRoad::RoadSign::None: image->SetSprite(std::nullopt); break;
        }
    }
    const Engine::Camera* camera = cam.Get();
    const NodeInfor* at = sign->NearestNodeInfor();
    // The icon is pinned to the sign's own node, not to the node nearest the car.
    if (Engine::GameObject* icon = roadSignObject.Get(); icon && camera && at)
        icon->SetPosition(camera->WorldToScreenPoint(at->Position + offsetSign));
    // The cast drops the fraction, so 57.9 reads 57m.
    if (Engine::Text* text = txtDistance.Get()) text->SetText(Engine::Format("{0}m", static_cast<int>(d)));
}

}  // namespace Vexor::Drivora2
