#pragma once
// Layer masks: sets of the 32 object layers, for queries and the layer matrix.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// A set of layers: bit i stands for layer i.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    /// Whether layer `layer` (0 to 31) is in the set.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(value) >> layer) & 1u); }

    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Number of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    /// Name of a layer, or "" when unnamed.
    static std::string LayerToName(int layer);
};

/// The mask of one named layer, looked up again only once a layer has been renamed since.
class NamedLayerMask {
public:
    /// `name` must outlive this (a literal does).
    explicit constexpr NamedLayerMask(std::string_view name) : name(name) {}
    int Get();

private:
    std::string_view name;
    bool known = false;
    std::uint64_t version = 0;
    int mask = 0;
};

}  // namespace Engine
