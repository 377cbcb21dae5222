#include "app/time/TimeManager2.h"

#include <memory>
#include <utility>

#include "app/time/CoroutineController.h"
#include "app/time/TimeSourceClock.h"
#include "app/time/ports/TimeServer.h"
#include "engine/platform/Log.h"

using Vexor::Drivora2::TimeSourceClock;

namespace {

/// The outcome of one request; shared with its handlers, which may answer after the chain ended.
struct Answer {
    bool answered = false;
    bool succeeded = false;
    bool abandoned = false;
};

/// Leaves a request that has not been answered when its chain moves on or is stopped: a late
/// answer then changes nothing.
struct AbandonUnanswered {
    std::shared_ptr<Answer> answer;
    ~AbandonUnanswered() {
        if (!answer->answered) answer->abandoned = true;
    }
};

struct ChainState {
    Engine::RoutineHandle chain;
    bool answered = false;  // the chain has its answer (its routine ends on the next frame)
};

ChainState& State() {
    static ChainState state;
    return state;
}

}  // namespace

bool TimeManager2::IsRequesting() { return State().chain.IsRunning() && !State().answered; }

void TimeManager2::InitializeTime() {
    if (IsRequesting()) return;
    State().answered = false;
    State().chain = Vexor::Drivora2::CoroutineController::Start(RequestChain());
}

Engine::Routine TimeManager2::RequestChain() {
    for (;;) {
        const auto answer = std::make_shared<Answer>();
        const AbandonUnanswered guard{answer};
        Vexor::Drivora2::ITimeServer::Current().Ask(
            [answer](std::int64_t seconds) {
                if (answer->answered || answer->abandoned) return;
                answer->answered = answer->succeeded = true;
                State().answered = true;
                TakeBase(Engine::DateTime::FromUnixSeconds(seconds));
                const std::string now = TimeSourceClock::MinutesSecondsHundredths(UtcNow());
                Engine::Log::Info("[Global][TimeManager2]Get Time Success.{0}-------{1}", now, now);
            },
            [answer](int) {
                if (!answer->abandoned) answer->answered = true;
            });
        const Answer* outcome = answer.get();
        const double limit = TimeSourceClock::Counter() + kAnswerLimit;
        while (!outcome->answered && TimeSourceClock::Counter() < limit) co_await Engine::NextFrame();
        if (outcome->succeeded) co_return;
        if (!outcome->answered) {
            answer->abandoned = true;
            Engine::Log::Warning("[Global][TimeManager2] no answer within {0} s; asking again", kAnswerLimit);
        }
        co_await Engine::WaitRealSeconds(kRetryPause);
    }
}

void TimeManager2::ResetForTests() {
    State().chain.Stop();
    State() = ChainState{};
    Forget();
}
