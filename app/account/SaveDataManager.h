#pragma once
// The account save set: the player's records that live for the whole process.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/account/BackendTextRecords.h"
#include "app/account/CharacterSaveData.h"
#include "app/account/DailyQuestData.h"
#include "app/account/EventCheckpointLBData.h"
#include "app/account/EventData.h"
#include "app/account/PipelineSaveData.h"
#include "app/account/RenderCarImageSaveData.h"
#include "app/account/SettingSaveData.h"
#include "app/account/StoryModeData.h"
#include "app/account/UserDataSaveData.h"
#include "app/account/UserProfileSaveData.h"
#include "app/account/UserTutorial.h"
#include "app/account/ports/DailyQuestTimer.h"
#include "core/base/LibSingleton.h"
#include "engine/objects/Component.h"

namespace Vexor::Drivora2 {

/// The account records: the seven files of the set, loaded once the signed-in user's server
/// model has arrived, and the records the backend keeps. The cars record belongs to the item
/// folder, which installs it (CarsRecordSlot); the inventory is reached through the item
/// folder too.
class SaveDataManager : public Vexor::Lib::Singleton<SaveDataManager> {
public:
    OtherModules::PipelineSave::PipelineSaveData pipelineSaveData;
    UserProfileSaveData userProfile;
    CharacterSaveData characterData;
    SettingSaveData settingSaveData;
    UserDataSaveData userData;
    RenderCarImageSaveData renderCarImageData;
    StoryModeData storyModeData;
    Vexor::Drivora::UserTutorial userTutorial;
    BattlePassData battlePassData;
    DailyRewardData dailyRewardData;
    OfferData offerData;
    /// The live event (in memory only).
    Vexor::Drivora2::EventData eventData;
    /// The day's quest set; none before the first fetch.
    std::optional<DailyQuestData> dailyQuest;
    /// The checkpoint leaderboard's event info; none until first fetched (in memory only).
    std::optional<Vexor::Drivora2::EventCheckpointLBData> eventCheckpointLBData;
    /// The daily quests' reset countdown.
    static ICountdownTimer& DailyQuestTimer() { return DailyQuestTimerSlot::Current(); }

    /// After each sign-in: loads the set when its version file exists, else creates it; then
    /// migrates, initialises and saves it.
    void Preload() override;
    /// Each record from its file, in the set's order: version, profile, cars, character,
    /// settings, misc, pictures.
    void LoadData();
    /// The seven records new, then Create() on each, in the set's order.
    void CreateData();
    /// The account migration.
    void ConvertData() { pipelineSaveData.ConvertOnlineData(); }
    /// Init() on the seven records in the set's order, then the tutorial, battle pass and daily
    /// reward.
    void InitData();
    /// Save() on the seven records in the set's order (each decides whether it writes).
    void SaveData();
    /// True once Preload has run since start-up or the last sign-out.
    bool IsLoaded() const { return loaded; }
    /// The sign-out wipe: the set holds no account until the next Preload.
    void Unload() { loaded = false; }
    /// At quit: once the set is loaded, the seconds since start-up go into the day's play time,
    /// which is saved.
    void OnApplicationQuit();

    /// `length` characters drawn uniformly from letters of both cases and digits, on the set's
    /// own random source (seeded once from the system).
    static std::string RandomString(int length);
    /// Restarts the set's random source from a seed.
    static void SeedRandom(std::uint32_t seed);

protected:
    /// Stops the reset countdown: a disposed set fetches nothing more.
    void OnDispose() override { DailyQuestTimer().Stop(); }

private:
    bool loaded = false;
};

/// Tells the account set that the application quits; placed on a boot-scene object.
class SaveDataQuitHook : public Engine::Component {
public:
    void OnApplicationQuit() override;
};

}  // namespace Vexor::Drivora2
