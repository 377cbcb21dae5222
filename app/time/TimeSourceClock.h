#pragma once
// What the game clock's sources share: a base time advanced by the real-time counter, the state
// of the static ones, and the time texts of their log lines.
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

/// Helpers of the backend, world-time and daytime clocks.
class TimeSourceClock {
public:
    /// Real seconds since start-up, not scaled by the game's time scale.
    static double Counter() { return Engine::Time::RealtimeSinceStartup(); }
    /// `base` advanced by the counter's seconds since `takenAt` (UTC).
    static Engine::DateTime Advanced(const Engine::DateTime& base, double takenAt) {
        const double seconds = Counter() - takenAt;
        Engine::DateTime now =
            base + Engine::TimeSpan{static_cast<std::int64_t>(seconds * Engine::TimeSpan::TicksPerSecond + (seconds < 0 ? -0.5 : 0.5))};
        now.kind = Engine::DateTimeKind::Utc;
        return now;
    }
    /// Minutes, seconds and hundredths: "mm:ss:ff".
    static std::string MinutesSecondsHundredths(const Engine::DateTime& time);
    /// Hours of the 12-hour clock, minutes and seconds: "hh:mm:ss".
    static std::string HoursMinutesSeconds(const Engine::DateTime& time);
};

/// The state of a static network clock (`class TimeManager : public NetworkClock<TimeManager>`):
/// whether it has answered, and its base with the counter's value when the base was taken.
template <typename Source>
class NetworkClock {
public:
    /// A reply has been read.
    static inline bool IsLoaded = false;
    /// Base time (UTC).
    static inline Engine::DateTime _utcStartTime;
    /// Real-time counter when the base was taken (s).
    static inline double realtimeSinceStartupDelta = 0.0;

    /// The base advanced by the real seconds since it was taken; meaningful once loaded.
    static Engine::DateTime UtcNow() { return TimeSourceClock::Advanced(_utcStartTime, realtimeSinceStartupDelta); }

protected:
    /// Takes `base` as the clock's time now.
    static void TakeBase(const Engine::DateTime& base) {
        _utcStartTime = base;
        realtimeSinceStartupDelta = TimeSourceClock::Counter();
        IsLoaded = true;
    }
    /// Back to not loaded.
    static void Forget() {
        IsLoaded = false;
        _utcStartTime = {};
        realtimeSinceStartupDelta = 0.0;
    }
};

}  // namespace Vexor::Drivora2
