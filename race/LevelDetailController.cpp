#include "race/LevelDetailController.h"

#include "app/account/SaveDataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/platform/Log.h"
#include "race/ActiveBelow.h"
#include "race/ObjectLimited.h"

namespace Vexor::Drivora2 {
namespace {

/// True when an object marked `limit` is removed at detail `level`.
bool Removed(ObjectLimited::LimitType limit, int level) {
    using Limit = ObjectLimited::LimitType;
    if (level == 0) return limit == Limit::HideOnLowDevice || limit == Limit::HideOnLowAndMediumDevice;
    if (level == 1) return limit == Limit::HideOnLowAndMediumDevice;
    return false;
}

}  // namespace

void LevelDetailController::Awake() {
    if (!SaveDataManager::Initialized()) return;
    const int level = SaveDataManager::Instance().settingSaveData.SettingGraphic.levelDetail;
    int removed = 0;
    for (ObjectLimited* marker : ComponentsOnActiveBelow<ObjectLimited>(GetGameObject())) {
        Engine::GameObject& object = marker->GetGameObject();
        // An object with two marks, or one already going, counts once.
        if (!marker->Enabled() || object.IsDestroying() || !Removed(marker->Limit, level)) continue;
        Engine::Destroy(object);
        ++removed;
    }
    Engine::Log::Info("Remove {0} to optimzied", removed);
}

}  // namespace Vexor::Drivora2
