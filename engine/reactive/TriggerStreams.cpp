/*
 * Finds or adds the component that carries an object's trigger or collision streams, and completes
 * its three subjects on destruction, so that later subscribers get the end at once.
 */
#include "engine/reactive/TriggerStreams.h"

#include "engine/objects/GameObject.h"

namespace Engine {

TriggerStreams& TriggerStreams::Of(GameObject& object) { return object.GetOrAddComponent<TriggerStreams>(); }

void TriggerStreams::OnDestroy() {
    enter.OnCompleted();
    stay.OnCompleted();
    exit.OnCompleted();
}

CollisionStreams& CollisionStreams::Of(GameObject& object) { return object.GetOrAddComponent<CollisionStreams>(); }

void CollisionStreams::OnDestroy() {
    enter.OnCompleted();
    stay.OnCompleted();
    exit.OnCompleted();
}

}  // namespace Engine
