/*
 * Builds the clock texts for log lines; both cut off the finer part instead of rounding, so 987 ms
 * shows as 98.
 */
#include "app/time/TimeSourceClock.h"

#include "engine/platform/Format.h"

namespace Vexor::Drivora2 {

std::string TimeSourceClock::MinutesSecondsHundredths(const Engine::DateTime& time) {
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", time.Minute(), time.Second(), time.Millisecond() / 10);
}

std::string TimeSourceClock::HoursMinutesSeconds(const Engine::DateTime& time) {
    // Hours 0 and 12 both leave 0 and show as 12; 15 shows as 03.
    const int hour = time.Hour() % 12;
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", hour == 0 ? 12 : hour, time.Minute(), time.Second());
}

}  // namespace Vexor::Drivora2
