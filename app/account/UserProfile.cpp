/*
 * Requests the player's profile and applies experience gains to it. SetEXP copies the old level
 * and experience into PreLevel and PreExp before changing them, and ResetExpChange brings the
 * copies level again once the change needs no more showing.
 */
#include "app/account/UserProfile.h"

#include "app/account/ports/BackendProfile.h"
#include "app/account/ports/BackendServices.h"
#include "app/account/ports/SaveRecordsConfig.h"
#include "app/common/SaturatingAdd.h"
#include "app/time/RequestGuard.h"
#include "app/tracking/VexorTracking.h"
#include "core/base/EventDispatcher.h"

namespace Vexor::Drivora2 {

void UserProfile::LoadData(std::function<void()> onDone, std::function<void(std::int32_t)> onFail) {
    auto guarded = RequestGuard::Guard("the profile load", std::move(onDone), std::move(onFail));
    IBackendServices::Current().GetUserProfile(std::move(guarded.onDone), std::move(guarded.onFail));
    PreLevel = level;
    PreExp = exp;
}

void UserProfile::SetEXP(std::int64_t bonus, bool isLocal) {
    IsExpChanged = true;
    PreLevel = level;
    PreExp = exp;
    exp = SaturatingAdd(exp, bonus);
    // exp is a running total that a level-up does not reduce. If level 2 needs 100, a bonus of 500
    // on 90 gives 590 and level 2, even when 590 also covers level 3.
    if (exp >= ISaveRecordsConfig::Current().GetRequireXP(SaturatingAdd(level, std::int64_t{1}))) {
        level = SaturatingAdd(level, std::int64_t{1});
        if (PreLevel == 1) VexorTracking::Instance().LogLevelup(level, exp, IBackendProfile::Current().BackendUserId());
    }
    if (!isLocal) IBackendProfile::Current().UpdateUserXP(level, exp);
    Vexor::Lib::Common::EventDispatcher::Instance().Dispatch<Vexor::Lib::Common::EventKey::OnProfileUserChanged>();
}

void UserProfile::ResetExpChange() {
    IsExpChanged = false;
    PreLevel = level;
    PreExp = exp;
}

}  // namespace Vexor::Drivora2
