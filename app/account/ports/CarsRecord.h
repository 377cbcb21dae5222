#pragma once
// The cars record of the account set, whose class lives in the item folder above this one.
// Until the item folder installs it, the stand-in holds nothing and writes nothing.
#include <memory>
#include <utility>

#include "app/common/ISaveDatable.h"
#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// Holds the cars record for the set, which runs it in its place among the others.
class IAccountRecord {
public:
    virtual ~IAccountRecord() = default;
    /// Replaces the held record with the one its file gives (the record's static Load).
    /// Stand-in: nothing.
    virtual void Load() {}
    /// Replaces the held record with a newly constructed one, which the set then gives Create().
    /// Stand-in: nothing.
    virtual void Construct() {}
    /// The held record. Stand-in: a record that does nothing.
    virtual OtherModules::Common::ISaveDatable& Record() { return none; }

    /// Installs the cars record (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IAccountRecord> record) { InstalledSlot<IAccountRecord>::Install(std::move(record)); }
    /// The installed cars record, else the stand-in.
    static IAccountRecord& Current() { return InstalledSlot<IAccountRecord>::Current(); }

private:
    /// A record with nothing to write, catch up or fill.
    struct NoRecord final : OtherModules::Common::ISaveDatable {
        void Save() override {}
        void Init() override {}
        void Create() override {}
    };
    NoRecord none;
};

}  // namespace Vexor::Drivora2
