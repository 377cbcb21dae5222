/*
 * Holds the installed save-records configuration in a shared slot; Install replaces the previous
 * one, and Current reads whatever is there.
 */
#include "app/account/SaveRecordsConfig.h"

#include "app/common/InstalledSlot.h"

namespace Vexor::Drivora2 {

void ISaveRecordsConfig::Install(std::shared_ptr<ISaveRecordsConfig> config) {
    InstalledSlot<ISaveRecordsConfig>::Installed() = std::move(config);
}

ISaveRecordsConfig& ISaveRecordsConfig::Current() { return InstalledSlot<ISaveRecordsConfig>::Current(); }

}  // namespace Vexor::Drivora2
