#pragma once
// The receiving side of transform replication, as the network process's registry sees it.
#include "engine/objects/Component.h"
#include "netformat/ByteArray.h"

namespace TQNetwork {

/// A component that takes in the transform states relayed for its transform id; the network
/// process keeps them by id (AddClientNetworkTransform).
class TransformReplicator : public Engine::Component {
public:
    /// Takes in one state; `data` is positioned just after the transform id.
    virtual void OnHandleSync(Entities::Data::ByteArray& data) = 0;
};

}  // namespace TQNetwork
