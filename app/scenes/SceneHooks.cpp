/*
 * Keeps the scene hooks in one InstalledSlot, so that Install and Current work on the same
 * pointer.
 */
#include "app/scenes/SceneHooks.h"

#include "app/common/InstalledSlot.h"

namespace Vexor::Drivora2 {

void ISceneHooks::Install(std::shared_ptr<ISceneHooks> hooks) { InstalledSlot<ISceneHooks>::Installed() = std::move(hooks); }

ISceneHooks& ISceneHooks::Current() { return InstalledSlot<ISceneHooks>::Current(); }

}  // namespace Vexor::Drivora2
