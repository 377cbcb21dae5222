#pragma once
// The avatar catalogue.
#include <cstdint>
#include <vector>

#include "core/base/DataAsset.h"

namespace Vexor::Drivora2 {

/// The avatars of the game; `avatarIDs` are those the player has unlocked, replaced whole by
/// the backend's answers.
class AvatarSO : public Vexor::Lib::DataAsset {
public:
    std::vector<std::int64_t> avatarIDs;
};

}  // namespace Vexor::Drivora2
