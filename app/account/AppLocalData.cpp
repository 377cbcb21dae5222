/*
 * Loads and saves the device preferences through SaveFile, both on the same path; when no record
 * comes back, Load gives a default one.
 */
#include "app/account/AppLocalData.h"

#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"

namespace Vexor::Drivora2 {

AppLocalData AppLocalData::Load() {
    return SaveFile::Load<AppLocalData>("LOCAL_APP_DATA_FILE", UserDataPathConfig::LOCAL_APP_DATA_FILE).value_or(AppLocalData{});
}

void AppLocalData::Save() { SaveFile::SaveInBatch(*this, UserDataPathConfig::LOCAL_APP_DATA_FILE); }

}  // namespace Vexor::Drivora2
