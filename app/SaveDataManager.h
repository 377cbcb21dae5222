#pragma once
// The account save set: the player's records that live for the whole process.
#include <memory>
#include <optional>

#include "app/BackendTextRecords.h"
#include "app/CountdownTimer.h"
#include "app/DailyQuestData.h"
#include "app/EventCheckpointLBData.h"
#include "app/EventData.h"
#include "app/StoryModeData.h"
#include "app/UserProfileSaveData.h"
#include "core/base/LibSingleton.h"

namespace Vexor::Drivora2 {

/// The account records the backend façades read and write.
class SaveDataManager : public Vexor::Lib::Singleton<SaveDataManager> {
public:
    UserProfileSaveData userProfile;
    StoryModeData storyModeData;
    UserTutorial userTutorial;
    BattlePassData battlePassData;
    DailyRewardData dailyRewardData;
    OfferData offerData;
    /// The live event (in memory only).
    Vexor::Drivora2::EventData eventData;
    /// The day's quest set; none before the first fetch.
    std::optional<DailyQuestData> dailyQuest;
    /// The checkpoint leaderboard's event info; none until first fetched (in memory only).
    std::optional<Vexor::Drivora2::EventCheckpointLBData> eventCheckpointLBData;
    /// The daily quests' reset countdown, one for the process (start-up installs the screen
    /// framework's timer).
    static inline std::shared_ptr<ICountdownTimer> timerDailyQuest = std::make_shared<GameTimeCountdown>();

protected:
    /// Stops the reset countdown: a disposed set fetches nothing more.
    void OnDispose() override { timerDailyQuest->Stop(); }
};

}  // namespace Vexor::Drivora2
