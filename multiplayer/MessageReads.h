#pragma once
// The key reads of the room and race handlers: each throws MalformedMessage when the key is
// missing or null, and the object's own reads throw when it holds another type.
#include <cstdint>
#include <memory>
#include <string>

#include "multiplayer/RoomMessages.h"
#include "netformat/NWArray.h"

namespace Vexor::Drivora2::MessageReads {

inline void Need(const NWObject& data, const char* key) {
    if (!data.ContainsKey(key) || data.IsNull(key)) throw MalformedMessage(std::string("no \"") + key + "\"");
}
inline std::string TextOf(const NWObject& data, const char* key) {
    Need(data, key);
    return *data.GetUtfString(key);  // either string type
}
inline std::uint64_t IdOf(const NWObject& data, const char* key) {
    Need(data, key);
    return data.GetULong(key);
}
inline bool FlagOf(const NWObject& data, const char* key) {
    Need(data, key);
    return data.GetBool(key);
}
inline std::int64_t LongOf(const NWObject& data, const char* key) {
    Need(data, key);
    return data.GetLong(key);
}
inline std::int32_t IntOf(const NWObject& data, const char* key) {
    Need(data, key);
    return data.GetInt(key);
}
inline float FloatOf(const NWObject& data, const char* key) {
    Need(data, key);
    return data.GetFloat(key);
}
inline const NWObject& ObjectOf(const NWObject& data, const char* key) {
    Need(data, key);
    return *data.GetNWObject(key);
}
inline std::shared_ptr<TQNetwork::Entities::Data::NWArray> ListOf(const NWObject& data, const char* key) {
    Need(data, key);
    std::shared_ptr<TQNetwork::Entities::Data::NWArray> list = data.GetNWArray(key);
    if (!list) throw MalformedMessage(std::string("\"") + key + "\" is not a list");
    return list;
}

}  // namespace Vexor::Drivora2::MessageReads
