/*
 * Routes posted events to callbacks through one static map from event name to chain. Registering
 * creates the name on demand and posting calls a copy of its chain. Removal takes out one entry
 * but keeps the name, which the next post erases if its chain is empty. The map has no lock of its
 * own.
 */
#include "core/base/UtilitiesEventDispatcher.h"

#include <utility>
#include <vector>

#include "core/base/EnumNames.h"

namespace Vexor::Utilities {
namespace {

using Chain = std::vector<std::pair<ListenerKey, EventDispatcher::Callback>>;

std::map<std::string, Chain, std::less<>>& Listeners() {
    // Built on the first call, so listeners registered during static initialisation find it ready.
    static std::map<std::string, Chain, std::less<>> listeners;
    return listeners;
}

}  // namespace

std::string_view NameOf(EventID id) { return EnumName(id); }

void EventDispatcher::RegisterListener(std::string_view eventID, const ListenerKey& key, Callback callback) {
    auto& listeners = Listeners();
    auto it = listeners.find(eventID);
    // Only a new name is copied into a string; the lookup compares the view directly.
    if (it == listeners.end()) it = listeners.emplace(std::string(eventID), Chain{}).first;
    it->second.emplace_back(key, std::move(callback));
}

void EventDispatcher::PostEvent(std::string_view eventID, const EventParams& param) {
    auto& listeners = Listeners();
    const auto it = listeners.find(eventID);
    if (it == listeners.end()) return;
    if (it->second.empty()) {
        listeners.erase(it);
        return;
    }
    // The chain as it was when posted: callbacks that change it take effect on the next post.
    const Chain chain = it->second;
    for (const auto& entry : chain) entry.second(param);
}

void EventDispatcher::RemoveListener(std::string_view eventID, const ListenerKey& key) {
    const auto it = Listeners().find(eventID);
    if (it == Listeners().end()) return;
    Chain& chain = it->second;
    // Searches from the back: removing A from the chain A, B, A leaves A, B.
    for (auto entry = chain.rbegin(); entry != chain.rend(); ++entry)
        if (entry->first == key) {
            // A reverse iterator's base lies one past its element, hence the step before
            // converting.
            chain.erase(std::next(entry).base());
            return;
        }
}

void EventDispatcher::ClearAllListener() { Listeners().clear(); }

bool EventDispatcher::HasEvent(std::string_view eventID) { return Listeners().find(eventID) != Listeners().end(); }

int EventDispatcher::ListenerCount(std::string_view eventID) {
    const auto it = Listeners().find(eventID);
    return it == Listeners().end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace Vexor::Utilities
