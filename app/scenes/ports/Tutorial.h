#pragma once
// The tutorial runner as the folders below it drive it. Until the tutorial installs its own, the
// stand-in counts every tutorial as done.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/base/InstalledSlot.h"
#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

/// The tutorials the item screens wait for or point at.
enum class TutorialKey : std::int32_t { Empty = 0, OpenBox = 3, MaintenanceCar = 103 };

/// The tutorial runner.
class ITutorialController {
public:
    virtual ~ITutorialController() = default;
    /// True when tutorials are off, all are done, or one of `keys` is done. Stand-in: true.
    virtual bool CheckTutorialComplete(const std::vector<TutorialKey>& keys) { return true; }
    /// True when tutorials are off or one of the extra tutorials `keys` is done. Stand-in: true.
    virtual bool CheckExtraTutorialComplete(const std::vector<TutorialKey>& keys) { return true; }
    /// Points step `stepIndex` of tutorial `key` at `target`. Stand-in: nothing.
    virtual void AssignTarget(TutorialKey key, int stepIndex, Engine::GameObject* target) {}
    /// Shows the current step of tutorial `key` again. Stand-in: nothing.
    virtual void ShowCurrentStep(TutorialKey key) {}
    /// Clears the scene objects bound as targets of every tutorial step. Stand-in: nothing.
    virtual void RemoveReference() {}

    /// Installs the tutorial runner (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ITutorialController> tutorial) { InstalledSlot<ITutorialController>::Install(std::move(tutorial)); }
    /// The installed runner, else the stand-in.
    static ITutorialController& Current() { return InstalledSlot<ITutorialController>::Current(); }
};

}  // namespace Vexor::Drivora2
