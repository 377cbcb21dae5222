#pragma once
// Lines through a list of points (track outlines on a map, guides), open or closed.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// Draws a line through its positions in order; a closed line also joins the last to the first.
class LineRenderer : public Renderer {
public:
    /// Whether the positions are world positions (true, the default) or in the object's own space.
    bool useWorldSpace = true;

    /// Number of positions.
    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Keeps the first `count` positions, or adds positions at the origin (negative: 0).
    void SetPositionCount(int count);
    /// The position at `index`; the origin outside the list.
    Vector3 GetPosition(int index) const;
    /// Sets one position; ignored outside the list.
    void SetPosition(int index, const Vector3& position);
    /// Every position, in order.
    const std::vector<Vector3>& GetPositions() const { return positions; }
    /// Replaces every position (and so the count).
    void SetPositions(std::vector<Vector3> value) { positions = std::move(value); }
    /// Whether the last position joins the first.
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    /// The box around the positions in world space; without positions, an empty box at the object's position.
    Bounds WorldBounds() const override;

private:
    std::vector<Vector3> positions;
    bool loop = false;
};

}  // namespace Engine
