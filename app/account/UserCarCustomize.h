#pragma once
// The look of one car: paints, pattern, rims, wing and decals.
#include <cstdint>
#include <string>

#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// A car's look: item ids (-1 means none; a new record holds 0 in each) and the decal layout
/// as one JSON text.
struct UserCarCustomize {
    std::int64_t paintId = 0;
    std::int64_t paintHoodId = 0;
    std::int64_t paintRoofId = 0;
    std::int64_t patternId = 0;
    std::int64_t rimId = 0;
    std::int64_t rimColorId = 0;
    std::int64_t wingId = 0;
    std::string decal;

    /// Reads the backend's "customize" object: the seven ids and "decal" (a JSON null gives
    /// the empty text, any other value that is not a string its JSON text). Throws
    /// JsonFieldError when a key is missing or of another kind; the record is then unchanged.
    void UpdateCarCustomize(const Engine::Json& customize);
    /// Reads the parts a car changes for free: "paintId", "paintHoodId", "paintRoofId", "rimId",
    /// "rimColorId" and "wingId". Throws JsonFieldError like UpdateCarCustomize.
    void UpdateFreeParts(const Engine::Json& parts);
    bool operator==(const UserCarCustomize&) const = default;
};

}  // namespace Vexor::Drivora2
