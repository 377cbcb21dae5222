#pragma once
// Replication of the cars' transforms in a multiplayer race, as the race's spawning sees it.
// Until the network transport installs its own, the stand-in adds nothing.
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"
#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

/// Adds the transform replicator to the cars of a multiplayer race (`ClientNetworkTransform`).
class ITransformReplication {
public:
    virtual ~ITransformReplication() = default;
    /// Adds a replicator to a spawned car and initialises it under `id` ("Car" followed by the
    /// owning player's client id), as the owner when `isOwner`, with rotation replicated and scale
    /// not, not yet synchronising. Stand-in: nothing.
    virtual void AddReplicator(Engine::GameObject& car, const std::string& id, bool isOwner) {}
    /// Starts the replication of a car's replicator, at the race start. Stand-in: nothing.
    virtual void StartSync(Engine::GameObject& car) {}

    static void Install(std::shared_ptr<ITransformReplication> replication) {
        InstalledSlot<ITransformReplication>::Install(std::move(replication));
    }
    static ITransformReplication& Current() { return InstalledSlot<ITransformReplication>::Current(); }
};

}  // namespace Vexor::Drivora2
