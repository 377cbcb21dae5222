#pragma once
// The race's transform replication port, filled with the car transform replicator of the transport.
#include "race/ports/TransformReplication.h"

namespace TQNetwork {

/// Adds a ClientNetworkTransform to each car and binds it to the current network process.
class NetTransformReplication final : public Vexor::Drivora2::ITransformReplication {
public:
    void AddReplicator(Engine::GameObject& car, const std::string& id, bool isOwner) override;
    void StartSync(Engine::GameObject& car) override;
};

}  // namespace TQNetwork
