#include "app/account/UserProfileSaveData.h"

#include "app/account/SaveDataManager.h"
#include "app/account/ports/RoomSession.h"
#include "app/account/ports/SaveRecordsConfig.h"
#include "app/common/SaturatingAdd.h"
#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"
#include "app/time/GlobalTime.h"
#include "core/base/EventDispatcher.h"

namespace Vexor::Drivora2 {

using Vexor::Lib::Common::EventDispatcher;
using Vexor::Lib::Common::EventKey;

UserProfileSaveData UserProfileSaveData::Load() {
    return SaveFile::LoadOrCreate<UserProfileSaveData>("USER_PROFILE_FILE", UserDataPathConfig::USER_PROFILE_FILE);
}

void UserProfileSaveData::Save() {
    sr = SaturatingAdd(sr, 1);
    // Clean from now on; a change made while the save lands marks it again, and a failed save
    // marks it for the next one.
    isDirty = false;
    SaveFile::SaveInBatch(*this, UserDataPathConfig::USER_PROFILE_FILE, [this](bool saved) {
        if (!saved) isDirty = true;
    });
}

void UserProfileSaveData::Init() {
    // ResetExpChange without its write: the set's Save after Init writes the record. The revision
    // still counts that write, so the file is the one two writes would have left.
    isExpChanged = false;
    preExp = exp;
    preLevel = lv;
    sr = SaturatingAdd(sr, 1);
    isDirty = true;
    checkNewWeekly();
}

void UserProfileSaveData::Create() {
    pid = SaveDataManager::RandomString(16);
    lv = 1;
    mmr = ISaveRecordsConfig::Current().DefaultMMR();
    isDirty = true;
}

void UserProfileSaveData::Changed(bool saveImmediately) {
    isDirty = true;
    if (saveImmediately) Save();
}

void UserProfileSaveData::SetUserName(const std::string& name, bool saveImmediately) {
    un = name;
    EventDispatcher::Instance().Dispatch<EventKey::OnProfileUserChanged>();
    Changed(saveImmediately);
}

void UserProfileSaveData::SetSelectedCarID(std::int32_t id, bool saveImmediately) {
    scid = id;
    Changed(saveImmediately);
}

void UserProfileSaveData::SyncCup(std::int32_t result, std::int32_t topResult, bool saveImmediately) {
    const std::int64_t previous = cup;
    cup = result < 0 ? 0 : result;
    tcup = topResult;
    if (cup > tcup) tcup = cup;
    EventDispatcher::Instance().Dispatch(EventKey::OnCupChanged(previous, cup, tcup));
    Changed(saveImmediately);
}

void UserProfileSaveData::SetExp(std::int64_t bonus, bool saveImmediately) {
    isExpChanged = true;
    preExp = exp;
    preLevel = lv;
    exp = SaturatingAdd(exp, bonus);
    if (exp >= ISaveRecordsConfig::Current().GetRequireXP(std::int64_t{lv} + 1)) lv = SaturatingAdd(lv, 1);
    EventDispatcher::Instance().Dispatch<EventKey::OnProfileUserChanged>();
    Changed(saveImmediately);
}

void UserProfileSaveData::ResetExpChange() {
    isExpChanged = false;
    preExp = exp;
    preLevel = lv;
    Save();
}

void UserProfileSaveData::SyncMMR(std::int32_t changeValue, bool saveImmediately) {
    mmr = SaturatingAdd(mmr, changeValue);
    Changed(saveImmediately);
}

void UserProfileSaveData::PlusTrophy(std::int64_t trophy, bool saveImmediately) {
    cup = SaturatingAdd(cup, trophy);
    if (cup > tcup) tcup = cup;
    if (saveImmediately) Save();
}

void UserProfileSaveData::checkNewWeekly() {
    lastCheckTime = GlobalTime::GetTime();
    // Compared as instants: the reset moment is written in local time, the check in UTC.
    if (lastCheckTime.ToUniversalTime() <= resetTimeWeekly.ToUniversalTime()) return;
    const Engine::DateTime local = lastCheckTime.ToLocalTime();
    const Engine::DateTime today = Engine::DateTime::FromTicks(local.ticks - local.TimeOfDay().ticks, Engine::DateTimeKind::Local);
    int days = (8 - static_cast<int>(today.DayOfWeek())) % 7;
    if (days == 0) days = 7;
    resetTimeWeekly = today + Engine::TimeSpan::FromDays(days);
    cup = 0;
    IRoomSession::Current().ClearTrophyClaims();
}

}  // namespace Vexor::Drivora2
