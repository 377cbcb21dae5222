/*
 * Gives a destroyed object's instance back to the content store, unless the store no longer counts
 * it as one.
 */
#include "app/content/AddressableModel.h"

#include "app/content/AddressableLoader.h"
#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

void AddressableModel::OnDestroy() {
    if (Engine::Content::IsInstance(GetGameObject())) Vexor::Drivora::AddressableLoader::ReleaseInstance(&GetGameObject());
}

}  // namespace Vexor::Drivora2
