#pragma once
// The tutorial steps the account records by name.
#include <cstdint>

namespace Vexor::Drivora {

/// One tutorial; its member name is what the tutorial record keeps (the tutorial runner adds
/// its steps as they come).
enum class TutorialKey : std::int32_t {
    Empty = 0,
    OpenBox = 3,
    TutorialRace = 10,
    MaintenanceCar = 103,
};

}  // namespace Vexor::Drivora
