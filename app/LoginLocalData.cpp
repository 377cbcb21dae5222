/*
 * Moves the login record to and from its own save file; when Load gets no record back, it returns
 * a default-constructed one.
 */
#include "app/LoginLocalData.h"

#include "app/SaveFile.h"
#include "app/UserDataPathConfig.h"

namespace Vexor::Drivora2 {

LoginLocalData LoginLocalData::Load() {
    return SaveFile::Load<LoginLocalData>("LOGIN_DATA_FILE", UserDataPathConfig::LOGIN_DATA_FILE).value_or(LoginLocalData{});
}

void LoginLocalData::Save() { SaveFile::Save(*this, UserDataPathConfig::LOGIN_DATA_FILE); }

}  // namespace Vexor::Drivora2
