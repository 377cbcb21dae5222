#pragma once
// A car's place on the track: its nearest navigation node and the distance left to the finish.
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

class NodeInfor;

/// Keeps the car's nearest node of the current track's graph, refreshed on the first frame and
/// then every 10th frame, the phase drawn from the engine's random source so that the cars' graph
/// queries spread over the frames.
class CarNavCalculate final : public Engine::Component {
public:
    /// Frames between two refreshes.
    static constexpr int kRefreshFrames = 10;

    CarNavCalculate() = default;
    CarNavCalculate(const CarNavCalculate&) = default;

    /// Origin of the traffic cars' forward ray.
    Engine::Ref<Engine::GameObject> AIPoint;
    /// Remaining distance from the car to the finish (m); 0 until the first refresh.
    float LengthToEndPos = 0.0f;
    /// Lane side used by the traffic cars.
    int SideRoad = 1;
    /// The node nearest to the car at the last refresh.
    Engine::Ref<NodeInfor> NearestNodeInfor;
    /// Set by the first refresh.
    bool haveCache = false;
    /// Frames since the last refresh.
    int cacheFrameUpdate = 0;

    /// Copies the nearest node's distance to the finish into LengthToEndPos (none: unchanged).
    void CalculateLengthToEnd();

    void Start() override;
    void Update() override;

private:
    /// The refresh of a frame that is due one, and the count started again.
    [[gnu::noinline]] void RefreshDue();
    void Refresh();
};

}  // namespace Vexor::Drivora2
