#pragma once
// The heads-up warning of the next turn sign ahead of the local car.
#include <optional>

#include "engine/graphics/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Engine {
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexor::Drivora2 {

class CarNavCalculate;
class SplineInfor;

/// Shows the icon of the next turn sign that the bake gave the local car's nearest node, pinned
/// over the sign's place on the road, with the distance to it in whole metres. Nothing in free roam.
class RoadSignShow : public Engine::Component {
public:
    /// The icon shows while the distance lies strictly between x and y (m).
    Engine::Vector2 rangeAppear{0.0f, 300.0f};
    /// Added to the sign's node position before it is projected to the screen (m).
    Engine::Vector3 offsetSign;
    std::optional<Engine::Sprite> sprLeft;
    std::optional<Engine::Sprite> sprRight;
    std::optional<Engine::Sprite> sprCheckLeft;
    std::optional<Engine::Sprite> sprCheckRight;
    std::optional<Engine::Sprite> sprTurnBack;
    Engine::Ref<Engine::GameObject> roadSignObject;
    Engine::Ref<Engine::Image> imgRoadSign;
    Engine::Ref<Engine::Text> txtDistance;
    Engine::Ref<Engine::Camera> cam;
    /// The current track's graph.
    Engine::Ref<::Vexor::Drivora2::SplineInfor> SplineInfor;
    /// The local car's progress on the track.
    Engine::Ref<CarNavCalculate> myCar;

    void Start() override;
    void Update() override;

private:
    void Hide();
};

}  // namespace Vexor::Drivora2
