#pragma once
// One backend request in flight: its event, state and time-out.
#include <cstdint>
#include <functional>
#include <string>

namespace Vexor::Drivora2 {

/// A request to the backend, tracked by WSConnection from sending until its answer or time-out.
/// Façades build a fresh one per call.
class WSBaseRequest {
public:
    /// Where a request stands.
    enum class RequestState : std::int32_t { Ready = 0, Waiting = 1, TimeOut = 2, Done = 3 };

    /// Seconds a sent request waits for its answer (unscaled time).
    static constexpr float kTimeout = 10.0f;

    /// A request of `eventName`, Ready, without a failure callback.
    explicit WSBaseRequest(std::string eventName) : eventName(std::move(eventName)) {}

    /// The backend event.
    const std::string& EventName() const { return eventName; }
    /// Changes the backend event.
    void SetEventName(std::string name) { eventName = std::move(name); }
    /// The current state.
    RequestState State() const { return requestState; }
    /// Seconds left before the time-out (unscaled).
    float Timeout() const { return timeout; }
    /// Counts the sends of this object; an answer belongs to the send it was asked for.
    std::uint64_t SendNumber() const { return sends; }

    /// Marks the request sent: 10 s to go, Waiting.
    void Start();
    /// Ages a Waiting request by the frame's unscaled time; below 0 it becomes TimeOut and its
    /// failure callback gets BackendCode::kTimedOut.
    void UpdateRequest();
    /// Back to Ready.
    void Reset() { requestState = RequestState::Ready; }
    /// Marks the request answered.
    void Done() { requestState = RequestState::Done; }
    /// True while Ready (never sent, or finished and dropped).
    bool IsReady() const { return requestState == RequestState::Ready; }
    /// True once it timed out.
    bool IsTimeOut() const { return requestState == RequestState::TimeOut; }
    /// True once it timed out or was answered.
    bool IsDone() const { return requestState == RequestState::TimeOut || requestState == RequestState::Done; }

    /// The caller's failure callback, stored by WSConnection::AddRequest.
    std::function<void(int)> OnFailed;

private:
    RequestState requestState = RequestState::Ready;
    float timeout = 0.0f;
    std::string eventName;
    std::uint64_t sends = 0;
};

}  // namespace Vexor::Drivora2
