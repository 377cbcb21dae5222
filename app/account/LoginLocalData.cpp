/*
 * Keeps the last sign-in provider in a small file; when loading yields no value, a default record
 * with tlg None stands in.
 */
#include "app/account/LoginLocalData.h"

#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"

namespace Vexor::Drivora2 {

LoginLocalData LoginLocalData::Load() {
    return SaveFile::Load<LoginLocalData>("LOGIN_DATA_FILE", UserDataPathConfig::LOGIN_DATA_FILE).value_or(LoginLocalData{});
}

void LoginLocalData::Save() { SaveFile::SaveInBatch(*this, UserDataPathConfig::LOGIN_DATA_FILE); }

}  // namespace Vexor::Drivora2
