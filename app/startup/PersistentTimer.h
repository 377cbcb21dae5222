#pragma once
// A countdown of the account set on the screen framework's Timer.
#include <string>

#include "app/time/CountdownTimer.h"
#include "core/ui/Timer.h"

namespace Vexor::Drivora2 {

/// A core Timer on an object of its own that is kept across scene loads, made on the first count
/// (and again should the object be gone). Installed into the account set at start-up.
class PersistentTimer final : public ICountdownTimer {
public:
    /// `objectName` names the timer's object.
    explicit PersistentTimer(std::string objectName);
    void Countdown(double seconds, std::function<void()> onComplete) override;
    void Stop() override;
    /// The timer, or none before the first count.
    Engine::Ref<Vexor::Lib::UI::Timer> Timer() const { return timer; }

private:
    std::string objectName;
    Engine::Ref<Vexor::Lib::UI::Timer> timer;
};

}  // namespace Vexor::Drivora2
