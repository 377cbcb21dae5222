// The user model's parallel load after sign-in, with its failure notice and the live-event follow-up.
#include <memory>

#include "app/BackendServices.h"
#include "app/CoroutineController.h"
#include "app/GlobalTime.h"
#include "app/RacingMobileNotificationManager.h"
#include "app/SaveDataManager.h"
#include "app/UserDataManager.h"
#include "core/base/Yielder.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {
namespace {

/// One attempt of the load: the five awaited parts and its waiting routine.
struct LoadAttempt {
    // Each flag is set by its own part's success callback and is not cleared again; a retry starts
    // with a new LoadAttempt instead.
    bool profile = false;
    bool character = false;
    bool garage = false;
    bool inventory = false;
    bool story = false;
    // Kept so that a retry can stop this attempt's wait, which a failed part would otherwise hold
    // open.
    Engine::RoutineHandle routine;
    bool AllLoaded() const { return profile && character && garage && inventory && story; }
};

constexpr const char* kSpeedRunnerEvent = "speed-runner";
constexpr std::int32_t kCheckpointChapterIndex = 2;  // the checkpoint board counts from the third chapter

Engine::Routine IECheckpointFollowUp(std::shared_ptr<LoadAttempt> attempt) {
    const auto started = [attempt] { return attempt->profile || attempt->story; };
    while (!started()) co_await Vexor::Lib::Helper::Yielder::WaitForMiliseconds(25);
    // Index 1 ends here without a request; index 2 is the first to ask for a checkpoint update.
    if (SaveDataManager::Instance().storyModeData.GetCurrentChapterIndex() >= kCheckpointChapterIndex) IBackendServices::Current().UpdateCheckPoint();
}

/// Schedules the notification of an event that starts within a week, and brings the checkpoint
/// board up to date for the checkpoint event.
void FollowEvent(const std::shared_ptr<LoadAttempt>& attempt) {
    const EventData& record = SaveDataManager::Instance().eventData;
    // Without event details the follow-up ends here, and a notification scheduled earlier is left
    // as it is.
    if (!record.hasEvent || !record.Event) return;
    const EventInfo& event = *record.Event;
    const Engine::DateTime start = event.GetStartDateTime();
    const Engine::TimeSpan untilStart = start - GlobalTime::GetTime();
    // An event exactly 168 hours away still qualifies; one 169 hours away, or one that has already
    // begun, does not.
    if (untilStart > Engine::TimeSpan{} && untilStart <= Engine::TimeSpan::FromHours(168)) {
        if (auto* notifications = RacingMobileNotificationManager::InstanceAwake()) {
            // Each load and each retry can come through here, so the earlier notification under
            // this id is cancelled before the new one is set. The comparison above uses the game's
            // UTC time, while the notification is given local time.
            notifications->CancelNotification(UserDataManager::kEventNotificationId);
            notifications->SetNotification(UserDataManager::kEventNotificationId, "Gravel Crowns", Localization::GetContentOfKey("key_event_notification", true),
                                           "icon_small", "icon_large", start.ToLocalTime());
        }
    }
    if (event.Name != kSpeedRunnerEvent) return;
    IBackendServices::Current().GetEventCheckpointLBInfo();
    // This function runs as a load callback and cannot wait itself, so the wait goes into a
    // routine of its own.
    CoroutineController::Start(IECheckpointFollowUp(attempt));
}

// Starts six loads and waits for five of them: the event load sets no flag and gets no onFail, so
// it neither delays onDone nor raises the failure notice. The parameters are taken by value
// because the routine lives on after its caller has returned.
Engine::Routine IELoadUserData(std::shared_ptr<LoadAttempt> attempt, std::function<void(std::int32_t)> onFail, std::function<void()> onDone) {
    UserDataManager& model = UserDataManager::Instance();
    SaveDataManager& saves = SaveDataManager::Instance();
    // Each callback shares ownership of its attempt, so an answer that arrives late marks that
    // attempt and not the retry's.
    model.Profile().LoadData([attempt] { attempt->profile = true; }, onFail);
    model.Character().LoadData([attempt] { attempt->character = true; }, onFail);
    model.CarGarage().LoadData([attempt] { attempt->garage = true; }, onFail);
    IBackendServices::Current().LoadItemInventory([attempt] { attempt->inventory = true; }, onFail);
    saves.storyModeData.Init([attempt] { attempt->story = true; }, onFail);
    saves.eventData.LoadData([attempt] { FollowEvent(attempt); });
    const auto loaded = [attempt] { return attempt->AllLoaded(); };
    co_await Engine::WaitUntil(loaded);
    if (onDone) onDone();
}

}  // namespace

void UserDataManager::LoadUserData(std::function<void()> onDone) {
    auto attempt = std::make_shared<LoadAttempt>();
    // The failure notice can outlast the attempt, so it holds only a weak reference; once the
    // attempt is gone there is no routine left to stop.
    std::weak_ptr<LoadAttempt> weak = attempt;
    auto onFail = [weak, onDone](std::int32_t code) {
        Engine::Log::Warning("[UserDataManager] a part of the user data failed to load ({0})", code);
        PopupHUD* popups = PopupHUD::Instance();
        CommandPopup* notice = popups ? popups->Show<CommandPopup>() : nullptr;
        if (!notice) return;
        notice->SetMessage(Localization::GetContentOfKey("key_serverEvent_error", true));
        notice->SetTextConfirmText(Localization::GetContentOfKey("key_116", true));
        notice->SetOnConfirm([weak, onDone] {
            // The old routine is stopped before the new load begins; otherwise a late success
            // could complete both attempts and run onDone twice.
            if (const auto failed = weak.lock()) CoroutineController::Stop(failed->routine);
            UserDataManager::Instance().LoadUserData(onDone);
        });
    };
    // onFail made its own copy of onDone above, so moving the original into the routine leaves the
    // retry's copy intact.
    attempt->routine = CoroutineController::Start(IELoadUserData(attempt, std::move(onFail), std::move(onDone)));
}

}  // namespace Vexor::Drivora2
