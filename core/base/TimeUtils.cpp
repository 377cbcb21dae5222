/*
 * Reads the device clock anew on each call, in UTC for the Unix seconds and in local time for the
 * day and clock texts.
 */
#include "core/base/TimeUtils.h"

#include "engine/platform/DateTime.h"
#include "engine/platform/Format.h"

namespace {
// Indexed directly by the day number, so Sunday must stay first.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
}

std::int64_t TimeUtils::GetUnixTime() { return Engine::DateTime::UtcNow().UnixSeconds(); }

int TimeUtils::GetCurrentDayNumber() { return static_cast<int>(Engine::DateTime::Now().DayOfWeek()); }

std::string TimeUtils::GetCurrentDayName() { return kDayNames[GetCurrentDayNumber()]; }

std::string TimeUtils::GetCurrentTime() {
    const Engine::DateTime now = Engine::DateTime::Now();
    return Engine::Format("{0:D2}:{1:D2}", now.Hour(), now.Minute());
}
