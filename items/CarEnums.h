#pragma once
// The enumerations of the car catalogue.
#include <cstdint>

namespace Vexor::Drivora {

/// A car's class; the backend names it by member name or number.
enum class ETier : std::int32_t { None = -1, D = 0, C = 1, B = 2, A = 3, S = 4 };
/// The four performance stats of a car.
enum class EStats : std::int32_t { Power = 0, Acceleration = 1, TopSpeed = 2, Handling = 3 };
/// How a car or a rim is obtained.
enum class EOwnedType : std::int32_t { Shop = 0, Event = 1, Default = 2, GaCha = 3 };

}  // namespace Vexor::Drivora
