#pragma once
// The daily quests on the backend: the day's set, progress, reward claims and the all-done box.
#include <functional>
#include <string>

#include "app/account/DailyQuestData.h"
#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

/// The daily-quest façade; the set lives in the account set.
class WSDailyQuest {
public:
    /// "getDailyQuest": the new set keeps the stored set's haveSeen when its Date is the same
    /// (else false), replaces it and goes to onComplete; the reset countdown then restarts for
    /// timeExpired ms of game time and fetches again when it ends. A failure changes nothing.
    static void getQuestDaily(std::function<void(const DailyQuestData&)> onComplete);
    /// "workDailyQuest", sent only for a quest of the stored set: the stored quest takes the
    /// reply's doneCount, then onComplete(reply). A failure is dropped.
    static void workQuestDaily(const std::string& nameQuest, std::int32_t amount, std::function<void(const DailyQuestItem&)> onComplete);
    /// "claimedDailyQuest", sent only for a quest of the stored set: the stored quest takes the
    /// reply's claimed, the reward is added (box keys to the inventory; cash and diamonds to
    /// the profile and their inventory counts), one notification, then onComplete(reply).
    static void claimedQuestDaily(const std::string& nameQuest, std::function<void(const DailyQuestItem&)> onComplete, WSFail onFailed);
    /// "ClaimedBox": the reply's bool to onComplete.
    static void claimedBoxDaily(std::function<void(bool)> onComplete, WSFail onFailed);
};

}  // namespace Vexor::Drivora2
