#pragma once
// Levels of detail: groups of renderers of one object, finest first.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

/// One level: the renderers drawn while the object covers at least `screenRelativeTransitionHeight`
/// of the screen's height.
struct LOD {
    /// Fraction of the screen's height (0..1) below which the next level takes over.
    float screenRelativeTransitionHeight = 0.0f;
    std::vector<Ref<MeshRenderer>> renderers;
};

/// Holds the levels of detail of an object and its descendants (the headless build draws none).
class LODGroup : public Component {
public:
    /// The levels, finest first.
    const std::vector<LOD>& GetLODs() const { return lods; }
    /// Replaces the levels.
    void SetLODs(std::vector<LOD> levels) { lods = std::move(levels); }
    /// Number of levels.
    int LodCount() const { return static_cast<int>(lods.size()); }

private:
    std::vector<LOD> lods;
};

}  // namespace Engine
