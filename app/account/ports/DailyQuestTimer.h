#pragma once
// The daily quests' reset countdown, which the screen framework's timer in the start-up folder
// above this one provides.
#include "app/time/CountdownTimer.h"
#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// Where the daily quests' reset countdown is installed, one for the process (start-up installs
/// the screen framework's timer). Stand-in: a countdown in game time.
using DailyQuestTimerSlot = InstalledSlot<ICountdownTimer, GameTimeCountdown>;

}  // namespace Vexor::Drivora2
