#pragma once
// A point in time as the backend writes it.
#include <cstdint>

#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// A point in time: seconds since 1970-01-01 UTC and nanoseconds.
struct DTOTimestamp {
    std::int64_t _seconds = 0;
    std::int64_t _nanoseconds = 0;
    bool operator==(const DTOTimestamp&) const = default;
};
/// Reads "_seconds" and "_nanoseconds"; throws JsonFieldError when one is missing.
void from_json(const Engine::Json& j, DTOTimestamp& time);

}  // namespace Vexor::Drivora2
