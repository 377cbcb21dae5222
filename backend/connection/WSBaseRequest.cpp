#include "backend/connection/WSBaseRequest.h"

#include "app/common/BackendCodes.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

void WSBaseRequest::Start() {
    timeout = kTimeout;
    requestState = RequestState::Waiting;
    ++sends;
}

void WSBaseRequest::UpdateRequest() {
    if (requestState != RequestState::Waiting) return;
    timeout -= Engine::Time::UnscaledDeltaTime();
    if (timeout >= 0.0f) return;
    requestState = RequestState::TimeOut;
    if (const auto onFailed = OnFailed) onFailed(BackendCode::kTimedOut);  // a copy: the callback may replace it
}

}  // namespace Vexor::Drivora2
