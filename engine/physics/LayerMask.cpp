/*
 * Turns layer names into bit masks, and keeps the mask of a single name until the version of the
 * layer names changes.
 */
#include "engine/physics/LayerMask.h"

#include "engine/objects/GameObject.h"

namespace Engine {

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Layers 3 and 5 give 8 | 32 = 40; a repeated name changes nothing.
    unsigned bits = 0;
    for (std::string_view name : names)
        if (const int layer = Layers::FromName(name); layer >= 0) bits |= 1u << layer;
    return static_cast<int>(bits);
}

int NamedLayerMask::Get() {
    // `known` forces the first lookup even if the names' version is still 0.
    if (const std::uint64_t now = Layers::NamesVersion(); !known || now != version) {
        mask = LayerMask::GetMask({name});
        version = now;
        known = true;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) { return Layers::FromName(name); }
std::string LayerMask::LayerToName(int layer) { return Layers::NameOf(layer); }

}  // namespace Engine
