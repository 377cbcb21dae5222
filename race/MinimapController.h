#pragma once
// The race's minimap: the track line, the start and finish, one icon per car and the icons of
// pick-ups, seen from a camera that follows the local car and turns with its heading.
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Vexor::Drivora2 {

class CarBehaviour;
class IIconInMinimap;

/// Runs the minimap; a race-scene singleton (the first to register stays, a later one destroys
/// its own object).
class MinimapController final : public Engine::Component {
public:
    /// Radius of the circle the pick-up icons stay in (interface units).
    static constexpr float kIconRadius = 50.0f;

    /// One car and its icon.
    struct CarIconData {
        Engine::Ref<CarBehaviour> Car;
        Engine::Ref<Engine::GameObject> Icon;
        /// The car's rotation the icon was last turned for, and the heading worked out from it:
        /// a car that has not turned since keeps it without working it out again.
        bool turned = false;
        Engine::Quaternion turnedFrom;
        Engine::Vector3 heading;
    };

    /// The registered controller; when none is, the first active one registers first.
    static MinimapController* Instance();

    /// The minimap's panel, parent of the pick-up icons.
    Engine::Ref<Engine::RectTransform> minimap;
    /// The minimap camera.
    Engine::Ref<Engine::Camera> camMinimap;
    /// One record per car; never shrinks.
    std::vector<CarIconData> carIconDatas;

    /// Shows the provider's icon on the minimap at the place of `source` for as long as it exists.
    void AddIcon(Engine::GameObject& source, IIconInMinimap& iconInMinimap);
    /// The point's place in the minimap camera's view: x, y 0..1 across it, z the depth.
    Engine::Vector3 GetViewportPointInMinimap(const Engine::Vector3& worldPosition) const;
    /// The icon position (interface units) of a world point: its viewport point remapped to
    /// -50..50 (negated behind the camera), kept within the circle of 50.
    Engine::Vector2 IconPosition(const Engine::Vector3& worldPosition) const;

    void Awake() override { Register(); }
    /// The picture or the track line, the start and finish icons.
    void Start() override;
    /// Car icons, the camera and the pick-up icons.
    void Update() override;
    void OnDestroy() override;

private:
    struct PickUpIcon {
        Engine::Ref<Engine::GameObject> source;
        Engine::Ref<Engine::RectTransform> icon;
    };
    void Register();
    void RefreshCamera();
    void AddMissingCars();
    void DrawTrack();

    std::vector<PickUpIcon> pickUps;
    int sampledCount = -1;
    static inline Engine::Ref<MinimapController> instance;
};

}  // namespace Vexor::Drivora2
