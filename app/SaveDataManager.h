#pragma once
// The account save set: the player's records that live for the whole process.
#include "app/BackendTextRecords.h"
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
};

}  // namespace Vexor::Drivora2
