/*
 * Converts room player and race-setting records to JSON text and back through JsonWrapper; what
 * travels is what each record's Fields lists, so the members kept local hold their defaults after
 * a read.
 */
#include "multiplayer/RoomRecords.h"

namespace Vexor::Drivora2 {

using Vexor::Utilities::JsonWrapper;

std::string DataGameNetwork::toJson() const { return JsonWrapper::SerializeObject(*this); }
DataGameNetwork DataGameNetwork::DeserializeObject(std::string_view text) { return JsonWrapper::DeserializeObject<DataGameNetwork>(text); }

std::string TrackDataNetwork::toJson() const { return JsonWrapper::SerializeObject(*this); }
TrackDataNetwork TrackDataNetwork::DeserializeObject(std::string_view text) {
    return JsonWrapper::DeserializeObject<TrackDataNetwork>(text);
}

}  // namespace Vexor::Drivora2
