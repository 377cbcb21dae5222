#pragma once
// A date-time and a time span written as their ticks: {"v": ticks}.
#include <cstdint>

#include "engine/platform/DateTime.h"
#include "engine/platform/TimeSpan.h"

namespace Vexor::Lib {

/// A date-time as 100-nanosecond ticks since 0001-01-01, converted to and from a date-time.
struct JsonDateTime {
    std::int64_t v = 0;

    JsonDateTime() = default;
    JsonDateTime(const Engine::DateTime& time) : v(time.ticks) {}
    operator Engine::DateTime() const { return Engine::DateTime::FromTicks(v); }

    static void Fields(auto& self, auto&& field) { field("v", self.v); }
};

/// A time span as 100-nanosecond ticks, converted to and from a time span.
struct JsonTimeSpan {
    std::int64_t v = 0;

    JsonTimeSpan() = default;
    JsonTimeSpan(const Engine::TimeSpan& span) : v(span.ticks) {}
    operator Engine::TimeSpan() const { return Engine::TimeSpan{v}; }

    static void Fields(auto& self, auto&& field) { field("v", self.v); }
};

}  // namespace Vexor::Lib
