// The stand-in of the lobby's entry: the tutorial race until the tutorial record holds it.
#include "backend/ui/login/ports/LobbyEntry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/account/SaveDataManager.h"
#include "core/base/EnumNames.h"

namespace Vexor::Drivora2 {

bool ILobbyEntry::CanShowTutorial(std::int32_t key) {
    if (key != kTutorialRace) return false;
    const std::string name(Vexor::Utilities::EnumName(Vexor::Drivora::TutorialKey::TutorialRace));
    const std::vector<std::string>& done = SaveDataManager::Instance().userTutorial.TutorialKeys();
    return std::find(done.begin(), done.end(), name) == done.end();
}

}  // namespace Vexor::Drivora2
