#pragma once
// The cars record of the account set, whose class lives in the item folder above this one.
// Until the item folder installs it, the stand-in holds nothing and writes nothing.
#include "app/common/ISaveDatable.h"
#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// A record with nothing to load, write, catch up or fill.
class NoInstalledRecord final : public OtherModules::Common::IInstalledRecord {
public:
    void Load() override {}
    void Construct() override {}
    void Save() override {}
    void Init() override {}
    void Create() override {}
};

/// Where the item folder installs the cars record, which the account set runs third, after the
/// profile. Stand-in: a record that does nothing.
using CarsRecordSlot = InstalledSlot<OtherModules::Common::IInstalledRecord, NoInstalledRecord>;

}  // namespace Vexor::Drivora2
