#pragma once
// Fixed game values: car thumbnail sizes and makers of default names.
#include <string>

#include "engine/math/Vector2Int.h"

namespace Vexor::Drivora {

/// Car thumbnail sizes and default names.
class GameConfig {
public:
    /// Pixel size of a car thumbnail.
    static constexpr Engine::Vector2Int RenderCarSize{318, 180};
    /// Pixel size of a high-quality car thumbnail.
    static constexpr Engine::Vector2Int HighQualityRenderCarSize{954, 540};

    /// "Guest-" and a random number below 99999 written with five digits.
    static std::string GetRandomGuestName();
    /// "QID-" and a random number below 99999 written with five digits.
    static std::string GetRandomQIDName();
};

}  // namespace Vexor::Drivora
