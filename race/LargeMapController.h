#pragma once
// The free-roam large map: a full-screen, scrollable map picture with the player's marker and
// the pick-ups; the game stands still while it is open.
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/TimeScaleController.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
}  // namespace Engine

namespace Vexor::Drivora2 {

class IIconInLargeMap;

/// Runs the large map. The first instance registers; a later one destroys its own object.
class LargeMapController final : public Engine::Component {
public:
    /// The map picture of the race world (MapController's MinimapTextures).
    Engine::Ref<Engine::SpriteRenderer> spriteMinimap;
    Engine::Ref<Engine::ScrollRect> scrollMinimap;
    /// The player's marker.
    Engine::Ref<Engine::RectTransform> markIconPlayer;
    /// The map image, parent of the pick-up icons.
    Engine::Ref<Engine::Image> imgMinimap;
    /// The large map's root, shown while it is open.
    Engine::Ref<Engine::GameObject> content;
    /// World corners of the map picture (its renderer's bounds).
    Engine::Vector3 botLeftWorld, topRightWorld;
    /// The matching corners in the map image's plane: (-w/2, -h/2, 0) and (w/2, h/2, 0).
    Engine::Vector3 botLeftLocalMinimap, topRightLocalMinimap;
    /// Each icon object and the world object it marks.
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Ref<Engine::GameObject>>> dict_icon_Object;
    /// The large map's time-scale slot: 0 while open in free roam.
    TimeScaleController::Slot SlotTimeScale;

    /// The registered instance; when none is, the scene's one registers first.
    static LargeMapController* Ins();

    /// ShowIcon with the provider's large-map icon.
    void AddIcon(Engine::GameObject& source, IIconInLargeMap& icon);
    /// Registers an icon object for a world object (once); it becomes the map image's first child.
    void ShowIcon(Engine::GameObject& obj, Engine::GameObject& icon);
    /// Opens the map (in free roam only: the game stops and the map scrolls to the marker) or closes it.
    void Show(bool active);
    /// The map image position of a world position: world x along the image's x, world z along its y.
    Engine::Vector2 getPosInMinimap(const Engine::Vector3& worldPos) const;

    void Awake() override { Register(); }
    /// In free roam: the marker and the icons follow their world objects.
    void Update() override;
    void OnDestroy() override;

private:
    void Register();
    static inline Engine::Ref<LargeMapController> ins;
};

}  // namespace Vexor::Drivora2
