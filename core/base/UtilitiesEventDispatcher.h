#pragma once
// The named event bus: chains of callbacks by event name, each taking a parameter map.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/base/ListenerKey.h"

namespace Vexor::Utilities {

using Vexor::Lib::Common::ListenerKey;

/// Event names of the garage and character screens; a member's name is the event's name.
enum class EventID {
    ChangeCar = 0,
    EventReward = 1,
    CustomizeCarPaint = 2,
    CustomizeRim = 3,
    CustomizeDecal = 4,
    CustomizePattern = 5,
    ChangeCharacterPart = 6,
    ChangeCharacterPack = 7,
    ChangeCharacterPose = 8,
    CustomizeCarHood = 9,
    CustomizeCarRoof = 10,
    CustomizeWingSpoiler = 11,
    ChangeCharacterGender = 12,
    ChangeCharacterSkin = 13,
    ChangeCharacterFaceShape = 14,
};

/// The member name of an event ("CustomizeCarPaint").
std::string_view NameOf(EventID id);

/// Parameters of one post, by key ("id", "carID"...).
using EventParams = std::map<std::string, std::any>;

/// Static table from event name to a chain of callbacks, called in the order they were added.
class EventDispatcher {
public:
    using Callback = std::function<void(const EventParams&)>;

    /// Appends `callback` to the chain of `eventID`; the same listener added twice is called twice.
    static void RegisterListener(std::string_view eventID, const ListenerKey& key, Callback callback);
    static void RegisterListener(EventID eventID, const ListenerKey& key, Callback callback) {
        RegisterListener(NameOf(eventID), key, std::move(callback));
    }
    /// Appends `handler` of `target` (taking the parameters or nothing), identified by both; a
    /// destroyed engine object is skipped.
    template <typename C, typename H>
    requires std::is_member_function_pointer_v<H>
    static void RegisterListener(std::string_view eventID, C* target, H handler) {
        RegisterListener(eventID, ListenerKey::Of(target, handler), Vexor::Lib::Common::BindHandler<EventParams>(target, handler));
    }
    /// Calls the chain of `eventID` with `param`; a name whose chain is empty is forgotten.
    static void PostEvent(std::string_view eventID, const EventParams& param = {});
    static void PostEvent(EventID eventID, const EventParams& param = {}) { PostEvent(NameOf(eventID), param); }
    /// Removes the last occurrence of the listener from the chain; the name stays until its next post.
    static void RemoveListener(std::string_view eventID, const ListenerKey& key);
    static void RemoveListener(EventID eventID, const ListenerKey& key) { RemoveListener(NameOf(eventID), key); }
    template <typename C, typename H>
    requires std::is_member_function_pointer_v<H>
    static void RemoveListener(std::string_view eventID, C* target, H handler) {
        RemoveListener(eventID, ListenerKey::Of(target, handler));
    }
    /// Forgets every name.
    static void ClearAllListener();

    /// True while the name is in the table (possibly with an empty chain).
    static bool HasEvent(std::string_view eventID);
    /// Length of the name's chain.
    static int ListenerCount(std::string_view eventID);
};

}  // namespace Vexor::Utilities
