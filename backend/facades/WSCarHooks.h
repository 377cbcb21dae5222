#pragma once
// What the car façade needs of the garage and of the multiplayer room, which sit above the
// backend: each installs its own, and until then harmless defaults stand in.
#include <functional>

namespace Vexor::Drivora2 {

/// The garage as the car façade drives it.
class IGarageModel {
public:
    virtual ~IGarageModel() = default;
    /// Shows the selected car's model in the garage with its look, then calls onLoaded.
    /// Default: calls it at once.
    virtual void LoadSelectedCar(std::function<void()> onLoaded) {
        if (onLoaded) onLoaded();
    }
    /// Refreshes the garage screen's select button while that screen is open. Default: nothing.
    virtual void UpdateSelectStatus() {}
};

/// The multiplayer room as the car façade sees it.
class IRoomSession {
public:
    virtual ~IRoomSession() = default;
    /// True while the wait-room screen is the open panel. Default: false.
    virtual bool IsWaitRoomOpen() { return false; }
    /// Tells the room's other players the selected car changed. Default: nothing.
    virtual void RequestChangeCar() {}
};

}  // namespace Vexor::Drivora2
