#pragma once
// Text forms shared by the race screens.
#include <string>

namespace Vexor::Drivora2 {

/// Static helpers of the race.
class GameHelperUtilities {
public:
    /// A race time as "mm:ss:0t": minutes of the hour, seconds, a 0 and the tenths, after rounding
    /// to the millisecond (83.45 gives "01:23:04"); "--:--:--" for 0, a negative or a non-finite time.
    static std::string FormatTime(float timeInSecond);
    /// What FormatTime shows of a time: its tenths of a second within the hour, or -1 for
    /// "--:--:--". Equal steps give equal texts, so a clock shown every frame is written on a change.
    static long long ShownTenths(float timeInSecond);
};

}  // namespace Vexor::Drivora2
