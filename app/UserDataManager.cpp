/*
 * Replaces the profile, character and garage with default ones, leaving the settings alone.
 */
#include "app/UserDataManager.h"

namespace Vexor::Drivora2 {

void UserDataManager::Init() {
    profile = {};
    character = {};
    garage = {};
}

}  // namespace Vexor::Drivora2
