/*
 * Stores a new user name and announces it, the name first so that a listener reading UserName gets
 * the new one.
 */
#include "app/UserProfileSaveData.h"

#include "core/base/EventDispatcher.h"

namespace Vexor::Drivora2 {

void UserProfileSaveData::SetUserName(const std::string& name, bool saveImmediately) {
    userName = name;
    Vexor::Lib::Common::EventDispatcher::Instance().Dispatch<Vexor::Lib::Common::EventKey::OnProfileUserChanged>();
    changed = true;
    // A later call with false does not withdraw an earlier request.
    if (saveImmediately) saveRequested = true;
}

}  // namespace Vexor::Drivora2
