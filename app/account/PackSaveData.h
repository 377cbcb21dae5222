#pragma once
// The packs the player bought, kept in the account's misc record.
#include <string>
#include <vector>

namespace Vexor::Drivora2 {

/// {"bps"}: the ids of the bought packs, as texts.
struct PackSaveData {
    std::vector<std::string> bps;

    /// No pack bought.
    void SetDefaultValue() { bps.clear(); }

    static void Fields(auto& self, auto&& field) { field("bps", self.bps); }
};

}  // namespace Vexor::Drivora2
