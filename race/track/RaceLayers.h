#pragma once
// The physics layers the race's content sits on.

namespace Vexor::Drivora2 {

/// Layer numbers of the race.
class RaceLayers {
public:
    /// Road geometry, probed by the cars.
    static constexpr int Road = 8;
    /// The colliders of a racing car.
    static constexpr int Car = 9;
    /// A wrecked car's colliders, which other cars pass through.
    static constexpr int CarDead = 10;
    /// Names the race's layers ("Road", "Car", "Car Dead") unless a name is already given to their
    /// numbers, and keeps "Car Dead" from colliding with "Car" and with itself.
    static void Register();
};

}  // namespace Vexor::Drivora2
