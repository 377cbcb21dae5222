/*
 * Runs the daily quests against the one set held in SaveDataManager. getQuestDaily replaces that
 * set and restarts a timer that calls it again, so the first call starts a repeating cycle.
 * Progress and claim requests need a stored set that contains the quest, so getQuestDaily must
 * have succeeded before them. Their replies update the stored quest, and a claim also pays its
 * reward into the profile and inventory.
 */
#include "backend/facades/WSDailyQuest.h"

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "app/common/SaturatingAdd.h"
#include "engine/platform/Settings.h"
#include "items/ItemIds.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;
using OtherModules::Inventory::NotifyType;
namespace {

/// The stored quest named `nameQuest`, or nullptr (also when no set is stored).
DailyQuestItem* StoredQuest(SaveDataManager& saves, const std::string& nameQuest) {
    // The pointer leads into the stored set, so it must not be kept across a request:
    // getQuestDaily may replace the set before the reply comes.
    return saves.dailyQuest ? saves.dailyQuest->Find(nameQuest) : nullptr;
}

/// The reply as a T; the keys the handler reads must be there.
template <typename T>
T ReadRequiring(const Engine::Json& reply, std::initializer_list<const char*> required) {
    // At is called for its check alone and its result is dropped. It runs before the conversion,
    // so a reply without one of these keys gets no further.
    for (const char* key : required) JsonFields::At(reply, key);
    return reply.get<T>();
}

/// Adds a claimed reward: box keys to their count; cash and diamonds to the profile's balance,
/// which their count mirrors. Totals stay within 64 bits. No notification.
void AddReward(std::int32_t itemId, std::int64_t amount) {
    ItemInventory& inventory = ItemInventory::Instance();
    UserProfile& profile = UserDataManager::Instance().Profile();
    // Keys have no balance in the profile, so their inventory count is itself the number added to.
    // An id other than the three handled here changes nothing.
    if (itemId == ItemIds::Key) {
        inventory.SetAmount(itemId, SaturatingAdd(inventory.GetItem(itemId).a, amount), NotifyType::Nothing);
    } else if (itemId == ItemIds::Cash) {
        // The profile is the source and the count follows it. A balance of 500 with a reward of
        // 200 gives 700 in both, whatever the count was before.
        profile.cash = SaturatingAdd(profile.cash, amount);
        inventory.SetAmount(itemId, profile.cash, NotifyType::Nothing);
    } else if (itemId == ItemIds::Diamond) {
        profile.diamond = SaturatingAdd(profile.diamond, amount);
        inventory.SetAmount(itemId, profile.diamond, NotifyType::Nothing);
    }
}

/// Seconds until the quest set is asked for again: when it expires; a reset time that is not in
/// the future waits the setting "daily_quest_min_wait_seconds" (60 by default) instead, so that
/// it is not asked again every frame.
double SecondsToNextAsk(std::int64_t timeExpiredMs) {
    // For example, 90500 ms gives 90.5 s, while 0 or -5 falls through to the setting.
    if (timeExpiredMs > 0) return static_cast<double>(timeExpiredMs) / 1000.0;
    const long long minimum = Engine::Settings::GetInt("daily_quest_min_wait_seconds", 60, 1, 86400);
    Engine::Log::Warning("[DailyQuest] the quest set's reset time ({0} ms) is not in the future; asking again in {1} s", timeExpiredMs,
                         minimum);
    return static_cast<double>(minimum);
}

}  // namespace

void WSDailyQuest::getQuestDaily(std::function<void(const DailyQuestData&)> onComplete) {
    WSFacade::Send<JObject>("getDailyQuest", UserIDBody{WSFacade::UserID()}.ToJson(),
                            [saves = &SaveDataManager::Instance(), onComplete = std::move(onComplete)](const JObject& reply) {
                                DailyQuestData received = ReadRequiring<DailyQuestData>(reply.value, {"Date", "timeExpired"});
                                // This must come before the move below, which overwrites the old
                                // Date and flag. A seen set fetched again on the same Date stays
                                // seen; a set with a new Date starts unseen.
                                if (saves->dailyQuest)
                                    received.haveSeen = saves->dailyQuest->Date == received.Date && saves->dailyQuest->haveSeen;
                                saves->dailyQuest = std::move(received);
                                if (onComplete) onComplete(*saves->dailyQuest);
                                // The wait is taken from the stored set because `received` has
                                // been moved from. The automatic fetch passes no callback, so
                                // onComplete hears of the first reply and not of later refreshes.
                                SaveDataManager::DailyQuestTimer().Countdown(SecondsToNextAsk(saves->dailyQuest->timeExpired),
                                                                             [] { getQuestDaily({}); });
                            },
                            {});
}

void WSDailyQuest::workQuestDaily(const std::string& nameQuest, std::int32_t amount,
                                  std::function<void(const DailyQuestItem&)> onComplete) {
    SaveDataManager& saves = SaveDataManager::Instance();
    // For an unknown quest, or before a set is stored, nothing is sent and onComplete does not
    // run.
    if (!StoredQuest(saves, nameQuest)) return;
    WSFacade::Send<JObject>("workDailyQuest", WorkDailyQuestBody{WSFacade::UserID(), nameQuest, amount}.ToJson(),
                            [saves = &saves, onComplete = std::move(onComplete)](const JObject& reply) {
                                const auto item = ReadRequiring<DailyQuestItem>(reply.value, {"id_name", "doneCount"});
                                // The quest is looked up again by the reply's name, since the set
                                // may have changed while the request was out. If it is gone, the
                                // stored set is left alone and onComplete still gets the reply's
                                // item.
                                if (DailyQuestItem* stored = StoredQuest(*saves, item.id_name)) stored->doneCount = item.doneCount;
                                if (onComplete) onComplete(item);
                            },
                            {});
    Engine::Log::Info("DailyQuest: Work Request {0} - {1}", nameQuest, amount);
}

void WSDailyQuest::claimedQuestDaily(const std::string& nameQuest, std::function<void(const DailyQuestItem&)> onComplete, WSFail onFailed) {
    SaveDataManager& saves = SaveDataManager::Instance();
    // An unknown quest ends here without a request, and neither onComplete nor onFailed runs.
    if (!StoredQuest(saves, nameQuest)) return;
    WSFacade::Send<JObject>(
        "claimedDailyQuest", ClaimedDailyQuestBody{WSFacade::UserID(), nameQuest}.ToJson(),
        [saves = &saves, onComplete = std::move(onComplete)](const JObject& reply) {
            const auto item = ReadRequiring<DailyQuestItem>(reply.value, {"id_name", "claimed", "id_item", "amount"});
            if (DailyQuestItem* stored = StoredQuest(*saves, item.id_name)) stored->claimed = item.claimed;
            // The reward does not depend on the lookup above: the backend has accepted the claim,
            // so it is paid even if the stored set no longer has the quest.
            AddReward(item.id_item, item.amount);
            // The event comes after both the profile and the count are set, so its listeners see
            // the new numbers in both places.
            ItemInventory::Instance().PushEvent(NotifyType::InventoryChanged);
            if (onComplete) onComplete(item);
        },
        std::move(onFailed));
    Engine::Log::Info("DailyQuest: Claimed Request {0}", nameQuest);
}

void WSDailyQuest::claimedBoxDaily(std::function<void(bool)> onComplete, WSFail onFailed) {
    // The bool goes straight to onComplete. No count or balance is changed here, whatever the box
    // holds.
    WSFacade::Send<bool>("ClaimedBox", UserIDBody{WSFacade::UserID()}.ToJson(), std::move(onComplete), std::move(onFailed));
    Engine::Log::Info("DailyQuest: Box Request");
}

}  // namespace Vexor::Drivora2
