// The user model's parallel load after sign-in, with its failure notice and the live-event follow-up.
#include <functional>
#include <memory>

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/account/ports/BackendServices.h"
#include "app/startup/RacingMobileNotificationManager.h"
#include "app/time/CoroutineController.h"
#include "app/time/GlobalTime.h"
#include "core/base/Yielder.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {
namespace {

/// Where one awaited part of an attempt stands; it settles once, loaded or failed.
struct LoadPart {
    bool loaded = false;
    bool failed = false;
};

/// One attempt of the load: the five awaited parts and its waiting routine.
struct LoadAttempt {
    LoadPart profile;
    LoadPart character;
    LoadPart garage;
    LoadPart inventory;
    LoadPart story;
    bool abandoned = false;
    Engine::RoutineHandle routine;
    /// Told the first failure of a part; kept here once rather than copied into every request's callbacks.
    std::function<void(std::int32_t)> onFail;
    bool AllLoaded() const { return profile.loaded && character.loaded && garage.loaded && inventory.loaded && story.loaded; }
    bool AnyFailed() const { return profile.failed || character.failed || garage.failed || inventory.failed || story.failed; }
};

constexpr const char* kSpeedRunnerEvent = "speed-runner";
constexpr std::int32_t kCheckpointChapterIndex = 2;  // the checkpoint board counts from the third chapter

Engine::Routine IECheckpointFollowUp(std::shared_ptr<LoadAttempt> attempt) {
    const auto started = [attempt] { return attempt->profile.loaded || attempt->story.loaded; };
    while (!started()) co_await Vexor::Lib::Helper::Yielder::WaitForMiliseconds(25);
    if (SaveDataManager::Instance().storyModeData.GetCurrentChapterIndex() >= kCheckpointChapterIndex)
        IBackendServices::Current().UpdateCheckPoint();
}

/// Schedules the notification of an event that starts within a week, and brings the checkpoint
/// board up to date for the checkpoint event.
void FollowEvent(const std::shared_ptr<LoadAttempt>& attempt) {
    const EventData& record = SaveDataManager::Instance().eventData;
    if (!record.hasEvent || !record.Event) return;
    const EventInfo& event = *record.Event;
    const Engine::DateTime start = event.GetStartDateTime();
    const Engine::TimeSpan untilStart = start - GlobalTime::GetTime();
    if (untilStart > Engine::TimeSpan{} && untilStart <= Engine::TimeSpan::FromHours(168)) {
        if (auto* notifications = RacingMobileNotificationManager::InstanceAwake()) {
            notifications->CancelNotification(UserDataManager::kEventNotificationId);
            notifications->SetNotification(UserDataManager::kEventNotificationId, "Gravel Crowns",
                                           Localization::GetContentOfKey("key_event_notification", true), "icon_small", "icon_large",
                                           start.ToLocalTime());
        }
    }
    if (event.Name != kSpeedRunnerEvent) return;
    IBackendServices::Current().GetEventCheckpointLBInfo();
    CoroutineController::Start(IECheckpointFollowUp(attempt));
}

/// The success callback of `part`; an answer after the part failed changes nothing.
std::function<void()> Loaded(const std::shared_ptr<LoadAttempt>& attempt, LoadPart& part) {
    return [attempt, &part] {
        if (!part.failed) part.loaded = true;
    };
}

/// The failure callback of `part`: the first failure of an unsettled part of a live attempt goes to its `onFail`.
std::function<void(std::int32_t)> Failed(const std::shared_ptr<LoadAttempt>& attempt, LoadPart& part) {
    return [attempt, &part](std::int32_t code) {
        if (attempt->abandoned || part.loaded || part.failed) return;
        part.failed = true;
        attempt->onFail(code);
    };
}

Engine::Routine IELoadUserData(std::shared_ptr<LoadAttempt> attempt, std::function<void()> onDone) {
    UserDataManager& model = UserDataManager::Instance();
    SaveDataManager& saves = SaveDataManager::Instance();
    // Each request of a part settles on its own (RequestGuard), so a part waits as long as its
    // requests take, and one whose reply reaches no callback fails after its request's guard.
    model.Profile().LoadData(Loaded(attempt, attempt->profile), Failed(attempt, attempt->profile));
    model.Character().LoadData(Loaded(attempt, attempt->character), Failed(attempt, attempt->character));
    model.CarGarage().LoadData(Loaded(attempt, attempt->garage), Failed(attempt, attempt->garage));
    IBackendServices::Current().LoadItemInventory(Loaded(attempt, attempt->inventory), Failed(attempt, attempt->inventory));
    saves.storyModeData.Init(Loaded(attempt, attempt->story), Failed(attempt, attempt->story));
    saves.eventData.LoadData([attempt] { FollowEvent(attempt); });
    const auto settled = [attempt] { return attempt->AllLoaded() || attempt->AnyFailed(); };
    co_await Engine::WaitUntil(settled);
    if (attempt->AllLoaded() && onDone) onDone();
}

}  // namespace

void UserDataManager::LoadUserData(std::function<void()> onDone) {
    auto attempt = std::make_shared<LoadAttempt>();
    std::weak_ptr<LoadAttempt> weak = attempt;
    auto onFail = [weak, onDone](std::int32_t code) {
        Engine::Log::Warning("[UserDataManager] a part of the user data failed to load ({0})", code);
        PopupHUD* popups = PopupHUD::Instance();
        CommandPopup* notice = popups ? popups->Show<CommandPopup>() : nullptr;
        if (!notice) return;
        notice->SetMessage(Localization::GetContentOfKey("key_serverEvent_error", true));
        notice->SetTextConfirmText(Localization::GetContentOfKey("key_116", true));
        notice->SetOnConfirm([weak, onDone] {
            if (const auto failed = weak.lock()) {
                failed->abandoned = true;
                CoroutineController::Stop(failed->routine);
            }
            UserDataManager::Instance().LoadUserData(onDone);
        });
    };
    attempt->onFail = std::move(onFail);
    attempt->routine = CoroutineController::Start(IELoadUserData(attempt, std::move(onDone)));
}

}  // namespace Vexor::Drivora2
