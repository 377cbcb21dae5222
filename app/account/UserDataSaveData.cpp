/*
 * Loads, creates and saves the account's miscellaneous record, forwarding most of the work to the
 * nested records. Load checks the play-time period only for a record read from the file, since a
 * new one already starts today. Init is a separate step after loading and can itself cause a save.
 */
#include "app/account/UserDataSaveData.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "app/account/UserDataManager.h"
#include "app/account/ports/ItemInventory.h"
#include "app/account/ports/RoomSession.h"
#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"
#include "app/time/GlobalTime.h"

namespace Vexor::Drivora2 {

namespace {

/// Today's date (00:00) in UTC, on the trusted clock.
Engine::DateTime TodayUtc() {
    // Subtracting the time of day leaves midnight: 14:30 UTC becomes 00:00 of the same date.
    const Engine::DateTime now = GlobalTime::GetTime().ToUniversalTime();
    return Engine::DateTime::FromTicks(now.ticks - now.TimeOfDay().ticks, Engine::DateTimeKind::Utc);
}

}  // namespace

UserDataSaveData UserDataSaveData::Load() {
    if (std::optional<UserDataSaveData> read = SaveFile::Load<UserDataSaveData>("USER_DATAS_FILE", UserDataPathConfig::USER_DATAS_FILE)) {
        read->CheckPlayTimePeriod();
        return std::move(*read);
    }
    UserDataSaveData created;
    created.Create();
    return created;
}

void UserDataSaveData::Save() { SaveFile::SaveInBatch(*this, UserDataPathConfig::USER_DATAS_FILE); }

void UserDataSaveData::Init() {
    AdsLobbyData.InitData();
    BoxAdsSaveData.InitData();
    if (WorldmapModeData.InitData()) Save();
    BoxSaveData.InitData();
}

void UserDataSaveData::Create() {
    PackSaveData.SetDefaultValue();
    AdsLobbyData.SetDefaultData();
    BoxAdsSaveData.SetDefaultData();
    WorldmapModeData.CreateNew();
    BoxSaveData.CreateNew();
    lastCheckPlayInDay = TodayUtc();
}

// With a stored date of 10 May, next is 11 May. On 11 May the counter is kept; on 12 May it
// returns to 0 and the period starts there. A clock set back changes nothing.
void UserDataSaveData::CheckPlayTimePeriod() {
    const Engine::DateTime checked = lastCheckPlayInDay + Engine::TimeSpan::FromDays(1);
    const Engine::DateTime next = Engine::DateTime::FromTicks(checked.ticks - checked.TimeOfDay().ticks, checked.kind);
    const Engine::DateTime today = TodayUtc();
    if (next >= today) return;
    timePlayInDay = 0.0f;
    lastCheckPlayInDay = today;
}

void UserDataSaveData::MultiplayerClaimReward() {
    try {
        const std::optional<MultiTopReward> reward = IRoomSession::Current().ClientEndGame();
        if (!reward) throw std::runtime_error("there is no multiplayer race result");
        for (const ItemStack& item : reward->ArrayRewards) IAccountInventory::Current().Claim(item, "multiplayer_reward");
        // Drops the fraction, so 12.9 gives 12 points.
        const double bonus = std::trunc(static_cast<double>(reward->bonusXP));
        // Converting NaN, infinity or a value beyond the 64-bit range to an integer is undefined,
        // so these are refused first. The limit lies just under the largest such integer, about
        // 9.22e18.
        if (!std::isfinite(bonus) || std::fabs(bonus) > 9.0e18) throw std::runtime_error("the bonus experience is not a number of points");
        UserDataManager::Instance().Profile().SetEXP(static_cast<std::int64_t>(bonus), true);
    } catch (const std::exception& e) {
        Engine::Log::Error("[UserDataSaveData] MultiplayerClaimReward: {0}", e.what());
    }
}

}  // namespace Vexor::Drivora2
