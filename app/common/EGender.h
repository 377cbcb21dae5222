#pragma once
// The avatar's gender, shared by the character configurations and records.
#include <cstdint>

namespace Vexor::Drivora2 {

/// A character's gender; the numbers are stored and sent as they are.
enum class EGender : std::int32_t { Female = 0, Male = 1, None = 2 };

}  // namespace Vexor::Drivora2
