#pragma once
// The boss of a track: its picture and the string-table keys of its dialogue.
#include <string>
#include <vector>

#include "core/base/DataAsset.h"

namespace Vexor::Drivora2 {

/// A track's boss. The begin keys are shown before the race, the win keys after a race the
/// player won and the lose keys after any other result.
class BossData : public Vexor::Lib::DataAsset {
public:
    /// The race does not read it.
    std::string BoossName;
    /// Picture name of the avatar shown beside the dialogue.
    std::string AvatarBoss;
    std::vector<std::string> BeginMessageKeys;
    std::vector<std::string> WinMessageKeys;
    std::vector<std::string> LoseMessageKeys;

    /// JSON: {"BoossName", "AvatarBoss", "BeginMessageKeys", "WinMessageKeys", "LoseMessageKeys"}.
    static void Fields(auto& self, auto&& field) {
        field("BoossName", self.BoossName);
        field("AvatarBoss", self.AvatarBoss);
        field("BeginMessageKeys", self.BeginMessageKeys);
        field("WinMessageKeys", self.WinMessageKeys);
        field("LoseMessageKeys", self.LoseMessageKeys);
    }
};

}  // namespace Vexor::Drivora2
