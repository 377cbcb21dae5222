#pragma once
// The key boxes' saved states in the account's misc record, matched to the box table.
#include "app/account/BoxSaveData.h"

namespace Vexor::Drivora2 {

class KeyBoxConfig;

/// Reaches the account's box states and keeps them one per box of the box table, by position.
class KeyBoxStates {
public:
    /// The account's box states matched to the box table by position: extra states and counters
    /// dropped, missing boxes and rolls new (logged). Without a box table they stay as they are.
    static BoxSaveData& Current();
    /// The saved state of that box of the box table, or nullptr for a box the table lacks.
    static KeyBoxData* Of(const KeyBoxConfig& box);
    /// A new state of the box: counters 0, a box with a free timer free since an hour ago, the
    /// pity reset a day from now.
    static KeyBoxData CreateNew(const KeyBoxConfig& box);
    /// Writes the misc record.
    static void Save();
};

}  // namespace Vexor::Drivora2
