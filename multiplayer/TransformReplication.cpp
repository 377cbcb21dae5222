/*
 * Attaches a network transform to a race car and later switches its syncing on. AddReplicator must
 * run first, because StartSync does nothing on a car without the component.
 */
#include "multiplayer/TransformReplication.h"

#include "netformat/transport/ClientNetworkTransform.h"

namespace TQNetwork {

void NetTransformReplication::AddReplicator(Engine::GameObject& car, const std::string& id, bool isOwner) {
    auto& replicator = car.AddComponent<ClientNetworkTransform>();
    replicator.EnableSyncScale(false);
    replicator.EnableSyncRotate(true);
    replicator.Init(id, isOwner, false);
}

void NetTransformReplication::StartSync(Engine::GameObject& car) {
    if (auto* replicator = car.GetComponent<ClientNetworkTransform>()) replicator->isSync = true;
}

}  // namespace TQNetwork
