/*
 * Keeps the tutorial record in memory and passes it to the backend as one JSON text. SaveTutorial
 * and SetCompleteTutorial change the record and then call Save, which sends it whole;
 * SetDefaultData and Load touch memory only.
 */
#include "app/account/UserTutorial.h"

#include <algorithm>
#include <stdexcept>

#include "app/account/ports/BackendProfile.h"
#include "app/account/ports/BackendServices.h"
#include "app/common/JsonWrapper.h"
#include "app/tracking/VexorTracking.h"
#include "core/base/EnumNames.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora {

void UserTutorial::SetDefaultData() {
    ttk.clear();
    cst = {};
    ict = false;
}

void UserTutorial::Load(const std::string& json) {
    // Parsing works on a copy, so an exception halfway through cannot leave this record partly
    // overwritten.
    UserTutorial read = *this;
    try {
        Vexor::Utilities::JsonForm::TokenReader reader(json);
        Vexor::Utilities::JsonForm::Read(reader, read, "tutorial");
    } catch (const std::exception& e) {
        Engine::Log::Error("[UserTutorial] the tutorial record cannot be read ({0}); it stays as it was", e.what());
        return;
    }
    *this = std::move(read);
}

std::string UserTutorial::ToJson() const { return Vexor::Utilities::JsonWrapper::SerializeObject(*this); }

void UserTutorial::Save() const {
    const std::string text = ToJson();
    if (!text.empty()) Vexor::Drivora2::IBackendServices::Current().SaveTutorial(text);
}

void UserTutorial::SaveTutorial(std::span<const TutorialKey> keys) {
    bool appended = false;
    for (const TutorialKey key : keys) {
        const std::string name(Vexor::Utilities::EnumName(key));
        // The search covers names appended earlier in this loop, so a key given twice in one call
        // is stored once.
        if (std::find(ttk.begin(), ttk.end(), name) != ttk.end()) continue;
        ttk.push_back(name);
        appended = true;
    }
    if (appended) Save();
}

void UserTutorial::SetCompleteTutorial() {
    VexorTracking::Instance().LogTutorialCompletion(Vexor::Drivora2::IBackendProfile::Current().BackendUserId());
    VexorTracking::Instance().LogFirstGameFinishAllTutorial();
    // Must be set before Save, which serializes the members as they stand.
    ict = true;
    Save();
}

}  // namespace Vexor::Drivora
