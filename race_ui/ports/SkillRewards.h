#pragma once
// The local car's driving feats as the countdown sees them. Until the race's skill component is
// connected, the stand-in answers that the car has none.
#include <memory>
#include <utility>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

class CarBehaviour;

/// The skill component of a car (`SkillRewards`).
class ISkillRewards {
public:
    virtual ~ISkillRewards() = default;
    /// Fires the perfect-start feat of the car's skill component (its banner and quest progress);
    /// false when the car has no skill component. Stand-in: false.
    virtual bool TriggerPrefectGas(CarBehaviour& car) { return false; }

    static void Install(std::shared_ptr<ISkillRewards> skills) { InstalledSlot<ISkillRewards>::Install(std::move(skills)); }
    static ISkillRewards& Current() { return InstalledSlot<ISkillRewards>::Current(); }
};

}  // namespace Vexor::Drivora2
