#pragma once
// The game clock's most trusted source: the backend's time ("getTimeServer").
#include <cstdint>
#include <functional>

#include "app/time/TimeSourceClock.h"
#include "engine/platform/DateTime.h"
#include "engine/time/Routine.h"

/// The backend clock. The backend lies above this folder, so it installs how the time is asked
/// (WSServer's GetTimeServer); until then every request fails as if the connection were down.
/// One request chain runs at a time: after a failure, or when no answer comes within
/// kAnswerLimit, it asks again kRetryPause later, for as long as the app runs, until one answer
/// has come.
class TimeManager2 : public Vexor::Drivora2::NetworkClock<TimeManager2> {
public:
    /// Receives the backend's seconds since 1970-01-01 UTC.
    using OnSeconds = std::function<void(std::int64_t)>;
    /// Receives a failure code.
    using OnError = std::function<void(int)>;

    /// Real time waited after a failure before asking again (s).
    static constexpr float kRetryPause = 1.0f;
    /// Real time an answer may take before the request counts as failed (s).
    static constexpr float kAnswerLimit = 15.0f;

    /// Starts a request chain, unless one is running; a later answer replaces the base.
    static void InitializeTime();
    /// True while a chain runs (a request waits for its answer, or a retry waits its pause).
    static bool IsRequesting();
    /// Not loaded, no chain.
    static void ResetForTests();

private:
    static Engine::Routine RequestChain();
};
