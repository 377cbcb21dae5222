#pragma once
// The physics layers the track content sits on.

namespace Vexor::Drivora2 {

/// Layer numbers of the race.
class RaceLayers {
public:
    /// Road geometry, probed by the cars.
    static constexpr int Road = 8;
    /// Names the race's layers ("Road") unless a name is already given to them.
    static void Register();
};

}  // namespace Vexor::Drivora2
