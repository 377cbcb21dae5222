/*
 * Keeps one program-wide list of slots, each a name with two callbacks into storage held
 * elsewhere. InstalledSlot adds its entry when its storage is first reached, and List and ClearAll
 * then work through the callbacks alone. Clearing empties the storage but leaves the list as it
 * is.
 */
#include "core/base/InstalledSlot.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/objects/Loop.h"

namespace Vexor::Drivora2 {
namespace {

struct Slot {
    std::string name;
    std::function<bool()> isInstalled;
    std::function<void()> clear;
};

// A function-local static, since slots register during static initialisation, when a
// namespace-level vector might not be constructed yet.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
}

}  // namespace

std::vector<InstalledSlots::Entry> InstalledSlots::List() {
    std::vector<Entry> entries;
    for (const Slot& slot : Slots()) entries.push_back({slot.name, slot.isInstalled()});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

void InstalledSlots::Register(std::string name, std::function<bool()> isInstalled, std::function<void()> clear) {
    // Slots are never removed, so the list is empty just once and the hook is added once.
    if (Slots().empty()) Engine::Loop::AddResetHook([] { InstalledSlots::ClearAll(); });
    Slots().push_back({std::move(name), std::move(isInstalled), std::move(clear)});
}

void InstalledSlots::ClearAll() {
    for (const Slot& slot : Slots()) slot.clear();
}

std::string InstalledSlots::NameOf(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // __cxa_demangle returns malloc memory, freed here after the copy into name; free accepts the
    // null of a failure.
    std::free(readable);
    return name;
}

}  // namespace Vexor::Drivora2
