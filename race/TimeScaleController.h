#pragma once
// The race scene's game-time multiplier: components hold slots and the engine's time scale is
// the product of all of them, written every frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Vexor::Drivora2 {

/// Sets the engine's time scale every frame to the product of the registered slots; while it
/// exists a direct write of the time scale lasts one frame. Destroyed, it leaves the scale at 1.
/// The first controller registers; a later one destroys its own object.
class TimeScaleController : public Engine::Component {
public:
    /// One holder's factor; the holder writes `timeScale` and the controller reads it each frame.
    class SlotTimeScale {
    public:
        SlotTimeScale(Engine::Ref<Engine::Component> source, float timeScale) : source(source), timeScale(timeScale) {}

        /// For the author's information only.
        std::string Description;
        /// The component that owns the slot.
        Engine::Ref<Engine::Component> source;
        /// The factor this holder applies to game time.
        float timeScale = 1.0f;
    };
    using Slot = std::shared_ptr<SlotTimeScale>;

    /// The registered controller; when none is, the first one found registers first; nullptr when none exists.
    static TimeScaleController* Instance();

    /// A new slot of factor 1 owned by `source`, already added.
    Slot CreatSlot(Engine::Component& source);
    /// Appends the slot unless that slot is registered already.
    void AddSlot(const Slot& slot);
    /// Removes the slot when it is registered; otherwise nothing.
    void RemoveSlot(const Slot& slot);
    /// The registered slots, in the order they were added.
    const std::vector<Slot>& Slots() const { return slotTimeScales; }

    void Awake() override { Register(); }
    /// Writes the product of the slots as the engine's time scale.
    void Update() override;
    /// Back to a time scale of 1 when the registered controller goes.
    void OnDestroy() override;

private:
    /// Becomes the registered controller, or destroys this object when another one is.
    void Register();

    std::vector<Slot> slotTimeScales;
    static inline Engine::Ref<TimeScaleController> ins;
};

}  // namespace Vexor::Drivora2
