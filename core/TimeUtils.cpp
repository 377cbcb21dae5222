/*
 * Reads the clock anew on each call, in UTC for the Unix time and through Now() for the day and
 * the time of day.
 */
#include "core/TimeUtils.h"

#include "core/PivraHelper.h"
#include "engine/platform/Format.h"

namespace {
// Indexed by GetCurrentDayNumber(), so the order must match DayOfWeek(), with Sunday at 0.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
}

std::int64_t TimeUtils::GetUnixTime() { return Vexor::Lib::Helper::PivraHelper::ConvertToTotalSeconds(Engine::DateTime::UtcNow()); }

int TimeUtils::GetCurrentDayNumber() { return static_cast<int>(Engine::DateTime::Now().DayOfWeek()); }

std::string TimeUtils::GetCurrentDayName() { return kDayNames[GetCurrentDayNumber()]; }

std::string TimeUtils::GetCurrentTime() {
    const Engine::DateTime now = Engine::DateTime::Now();
    return Engine::Format("{0:D2}:{1:D2}", now.Hour(), now.Minute());
}
