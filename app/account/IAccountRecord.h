#pragma once
// A record of the account set whose class lives in a folder above this one (the cars record of
// the item folder): its owner installs it into the set at start-up.
#include "app/common/ISaveDatable.h"

namespace Vexor::Drivora2 {

/// Holds one account record for the set, which runs it in its place among the others.
class IAccountRecord {
public:
    virtual ~IAccountRecord() = default;
    /// Replaces the held record with the one its file gives (the record's static Load).
    virtual void Load() = 0;
    /// Replaces the held record with a newly constructed one, which the set then gives Create().
    virtual void Construct() = 0;
    /// The held record.
    virtual OtherModules::Common::ISaveDatable& Record() = 0;
};

}  // namespace Vexor::Drivora2
