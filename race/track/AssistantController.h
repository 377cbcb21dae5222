#pragma once
// The racing-line arrows of a track: one upright tinted quad per node of the track graph,
// batched into a few meshes and shown only while a race runs.
#include <memory>

#include "engine/graphics/Material.h"
#include "engine/math/Gradient.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

class TrackInfor;

/// The arrows of one track, built once from its spline's nodes.
class AssistantController final : public Engine::Component {
public:
    /// At most this many arrows share one mesh.
    static constexpr int kArrowsPerMesh = 200;

    AssistantController() = default;
    AssistantController(const AssistantController&) = default;

    /// The shared material of the arrow meshes.
    std::shared_ptr<Engine::Material> ArrowBatchMaterial;
    /// The arrows point against the node directions.
    bool InvertDirection = false;
    /// Arrow colour by |TurnLeftRight| of the node (0 straight).
    Engine::Gradient ColorRange;
    /// "Arrow Assistant Container": holds the arrow meshes.
    Engine::Ref<Engine::GameObject> container;
    /// The track root above the controller.
    Engine::Ref<TrackInfor> trackInfor;

    /// Finds the track root and, unless the arrows exist, builds them from the spline's nodes.
    void Init();
    /// Shows or hides the arrows.
    void Show(bool active);

    void Awake() override { Init(); }

private:
    void BuildArrows();
};

}  // namespace Vexor::Drivora2
