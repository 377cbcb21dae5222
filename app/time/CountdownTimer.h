#pragma once
// The countdowns the account set holds (the daily quests' reset): one count at a time in
// scaled game time.
#include <functional>
#include <string>

namespace Vexor::Drivora2 {

/// A countdown holding at most one count; starting another replaces it without completing it.
class ICountdownTimer {
public:
    virtual ~ICountdownTimer() = default;
    /// Replaces the running count by one of `seconds` of scaled game time; onComplete at 0.
    virtual void Countdown(double seconds, std::function<void()> onComplete) = 0;
    /// Stops the running count without completing it.
    virtual void Stop() = 0;
};

/// The default countdown: a delayed call of the engine, so no screen framework is needed.
class GameTimeCountdown final : public ICountdownTimer {
public:
    /// A countdown with a delayed call of its own.
    GameTimeCountdown();
    void Countdown(double seconds, std::function<void()> onComplete) override;
    void Stop() override;

private:
    std::string callName;  // this countdown's delayed call
};

}  // namespace Vexor::Drivora2
