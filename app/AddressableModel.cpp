/*
 * Hands the owning object back to the addressable loader on destruction, provided it is still an
 * instance.
 */
#include "app/AddressableModel.h"

#include "app/AddressableLoader.h"
#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

void AddressableModel::OnDestroy() {
    if (Engine::Content::IsInstance(GetGameObject())) Vexor::Drivora::AddressableLoader::ReleaseInstance(&GetGameObject());
}

}  // namespace Vexor::Drivora2
