/*
 * Drives the boot as a chain of routines in which one step starts the next. The logo's completion
 * starts LoadGame, which waits for doneFirstInit while IEInit runs; the connection wait,
 * configuration request, download and login follow. A failed step leads back to an earlier one,
 * through a notice's confirm or, for the configuration request, after a pause. The chain shares
 * initRun, the replaceable initialisation run, configAttempt, which tells the newest request from
 * older ones, and the maintenance result that CheckMaintenance leaves for the notice.
 */
#include "app/startup/InitializeGame.h"

#include <cstdio>
#include <memory>

#include "app/account/AdsManager.h"
#include "app/account/LocalDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/account/ports/BackendServices.h"
#include "app/content/AddressableLoader.h"
#include "app/content/DataManager.h"
#include "app/content/InitializeResources.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/LoadingPopup.h"
#include "app/screens/LogConsole.h"
#include "app/startup/AppRating.h"
#include "app/startup/GPUConfig.h"
#include "app/startup/PivraAuthenticationServices.h"
#include "app/startup/RacingMobileNotificationManager.h"
#include "app/time/GlobalTime.h"
#include "app/tracking/VexorTracking.h"
#include "core/base/Yielder.h"
#include "core/sound/RacingSoundManager.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/GUIManager.h"
#include "core/ui/PivraHelper.h"
#include "core/ui/ScreenLayers.h"
#include "engine/input/Screen.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/services/OnlineServices.h"

namespace Vexor::Drivora {
namespace {

using Vexor::Drivora2::IBackendServices;
using Vexor::Lib::Helper::Yielder;

// Gives one part more than there are dots, empty parts included: "1.2.3" gives three, "1..3" also
// three with an empty middle, and an empty text one empty part.
std::vector<std::string> SplitAtDots(const std::string& text) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

/// The platform's default date-time text: "MM/dd/yyyy HH:mm:ss".
std::string DefaultDateTimeText(const Engine::DateTime& t) {
    // With a four-digit year the text takes 19 characters and its terminator, well within the
    // buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.Month(), t.Day(), t.Year(), t.Hour(), t.Minute(), t.Second());
    return text;
}

/// Waits `seconds` of real time, then runs the action.
Engine::Routine AfterRealSeconds(float seconds, std::function<void()> action) {
    // The action is a by-value parameter, so the routine keeps its own copy alive across the
    // pause. What the action itself refers to may be gone by then, so callers capture a Ref and
    // test it.
    co_await Engine::WaitRealSeconds(seconds);
    action();
}

std::string Translate(const std::string& key) { return Localization::GetContentOfKey(key, true); }

}  // namespace

// Both handlers capture this, so the keys are kept for OnDisable to remove exactly these two
// subscriptions.
void InitializeGame::OnEnable() {
    if (!skeleton) return;
    completeKey = skeleton->onComplete.Add([this] { StartGame(); });
    eventKey = skeleton->onEvent.Add([this](const std::string& name) { HandleAnimationStateEvent(name); });
}

void InitializeGame::OnDisable() {
    if (!skeleton) return;
    skeleton->onComplete.Remove(completeKey);
    skeleton->onEvent.Remove(eventKey);
}

void InitializeGame::Start() {
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    if (logConsole) logConsole->GetGameObject().SetActive(enableLogs);
    Vexor::Utilities::GUIManager::Init();
    Engine::OnlineServices::Initialize("production");
    if (skeleton) skeleton->GetGameObject().SetActive(false);
    // The delayed action holds its own Ref to the logo instead of this, and tests it in case the
    // logo has gone within the second.
    const Engine::Ref<Engine::LogoClip> logo = skeleton;
    StartRoutine(AfterRealSeconds(1.0f, [logo] {
        if (logo) logo->GetGameObject().SetActive(true);
    }));
}

void InitializeGame::HandleAnimationStateEvent(const std::string& eventName) {
    Engine::Log::Info("HandleAnimationStateEvent: {0}", eventName);
    if (eventName == "Logosound") RacingSoundManager::PlayLogoSound();
}

void InitializeGame::StartGame() {
    VexorTracking::Instance().LogInitializeGame00();
    if (skeleton) skeleton->GetGameObject().SetActive(false);
    StartRoutine(LoadGame());
}

Engine::Routine InitializeGame::LoadGame() {
    Engine::Log::Info("Begin load game");
    if (auto* popups = Vexor::Drivora2::PopupHUD::Instance()) popups->Show<Vexor::Drivora2::LoadingPopup>();
    SetLoadingBar(0.0f);
    // The handle is kept so that ShowInitError can stop this run and start another. The wait below
    // is on the flag, not on the run, so it carries on across such a replacement.
    initRun = StartRoutine(IEInit());
    const auto initialised = [this] { return doneFirstInit; };
    co_await Engine::WaitUntil(initialised);
    VexorTracking::Instance().LogInitializeGame01();
    CheckServerStatus();
}

Engine::Routine InitializeGame::IEInit() {
    Engine::Log::Info("Start Init Config");
    // Cleared first because a repeated boot, as after a failed download, finds it still true from
    // the run before.
    doneFirstInit = false;
    VexorTracking::Instance().Preload();
    InitPhase01();
    // Shared with the success action, so an answer that arrives after this run was stopped still
    // writes to live memory, and it cannot complete a newer run, which has a flag of its own. The
    // failure action does not set it: a failed run stays at the wait below until the notice's
    // confirm stops it.
    const auto loaded = std::make_shared<bool>(false);
    InitAsyncPhase01([loaded] { *loaded = true; }, [this] { ShowInitError(); });
    const auto asyncDone = [loaded] { return *loaded; };
    co_await Engine::WaitUntil(asyncDone);
    co_await Yielder::Wait(0.5f);
    InitPhase02();
    co_await Yielder::Wait(0.5f);
    InitPhase03();
    doneFirstInit = true;
}

// Singletons that are absent are skipped. For DataManager that only postpones the matter:
// InitAsyncPhase01 then fails the run.
void InitializeGame::InitPhase01() {
    Vexor::Drivora2::AdsManager::Instance().Preload();
    if (auto* notifications = Vexor::Drivora2::RacingMobileNotificationManager::InstanceAwake()) notifications->Init();
    if (auto* gpu = GPUConfig::InstanceAwake()) gpu->Init();
    if (auto* data = DataManager::InstanceAwake()) data->Init();
    Vexor::Drivora2::FacebookSDK::Init();
}

void InitializeGame::InitAsyncPhase01(std::function<void()> OnSuccess, std::function<void()> OnFail) {
    DataManager* data = DataManager::InstanceAwake();
    if (!data) {
        Engine::Log::Error("[InitializeGame] no configuration root in the scene");
        // Called directly, so in this case the error notice opens while IEInit is still on its way
        // to its wait.
        if (OnFail) OnFail();
        return;
    }
    StartRoutine(data->IEInitAsync(std::move(OnSuccess), std::move(OnFail)));
}

// Reached half a second after the configuration root's load has reported success, so these
// services start with that load behind them.
void InitializeGame::InitPhase02() {
    if (auto* auth = Vexor::Drivora2::PivraAuthenticationServices::InstanceAwake()) auth->Init();
    Vexor::Drivora2::LocalDataManager::Instance().Preload();
    Vexor::Drivora2::UserDataManager::Instance().Init();
}

void InitializeGame::ShowInitError() {
    Vexor::Drivora2::CommandPopup* notice = OpenNotice();
    if (!notice) return;
    notice->SetOnConfirm([this] {
        VexorTracking::Instance().LogFallInitializeGame();
        // The old run must be stopped before its handle is overwritten, as the handle is what
        // reaches it. LoadGame is not restarted: it is still waiting for doneFirstInit, which the
        // new run will set.
        StopRoutine(initRun);
        initRun = StartRoutine(IEInit());
    });
    notice->SetTextConfirmText("OK");
    notice->SetMessage("Cannot connect to server.\nPlease check internet connection!");
}

void InitializeGame::CheckServerStatus() { StartRoutine(IEWaitConnected()); }

Engine::Routine InitializeGame::IEWaitConnected() {
    float counter = 0.0f;
    while (!IBackendServices::Current().IsConnected()) {
        Engine::Log::Info("Wait services connected: {0}", counter);
        counter += 1.0f;
        // The first three failed checks raise counter to 1, 2 and 3 and each wait a second. The
        // fourth raises it to 4 and falls through to the notice, about three seconds after the
        // first check.
        if (counter <= 3.0f) {
            co_await Engine::WaitSeconds(1.0f);
            continue;
        }
        VexorTracking::Instance().LogFailFirstConnection();
        if (Vexor::Drivora2::CommandPopup* notice = OpenNotice()) {
            notice->SetMessage(Translate("key_327"));
            notice->SetTextConfirmText(Translate("key_116"));
            // Confirming starts a new wait with its own counter at 0. This routine has ended by
            // the break below, so the two do not poll side by side.
            notice->SetOnConfirm([this] { CheckServerStatus(); });
            notice->ShowVA(false);
        }
        break;
    }
    Engine::Log::Info("End wait connecting");
    // The loop is left both on connection and on giving up; this second test lets the
    // configuration request start only when there is a connection.
    if (IBackendServices::Current().IsConnected()) StartRoutine(IECheckServerStatus());
}

Engine::Routine InitializeGame::IECheckServerStatus() {
    Engine::Log::Info("Get services config");
    VexorTracking::Instance().LogServerConnected();
    // Only the newest attempt goes on, and each attempt goes on once: from its answer, its
    // failure, or the time-out of an answer that reached neither.
    const std::uint64_t attempt = ++configAttempt;
    // Shared by both callbacks and the time-out below, so whichever comes first claims the attempt
    // for all three.
    const auto settled = std::make_shared<bool>(false);
    const Engine::Ref<InitializeGame> self(this);
    // Tests self first, so configAttempt is not read from a destroyed object. If attempt 1 times
    // out and its answer arrives during attempt 2, the answer is dropped, since settled is true
    // and configAttempt is 2.
    auto current = [self, attempt, settled] { return self && self->configAttempt == attempt && !*settled; };
    IBackendServices::Current().GetConfigs(
        [self, current, settled] {
            if (!current()) return;
            *settled = true;
            // Has to come before the branches, which read the isMaintenance it sets. A forced
            // update takes precedence, even inside a maintenance window.
            self->CheckMaintenance();
            if (IBackendServices::Current().CheckForceUpdate()) {
                self->ShowForceUpdate();
                VexorTracking::Instance().LogForceUpdate();
            } else if (!self->isMaintenance) {
                self->StartRoutine(self->IEStartDownload());
            } else {
                self->ShowMaintenance();
                VexorTracking::Instance().LogForceMaintenance();
            }
        },
        [self, current, settled] {
            if (!current()) return;
            *settled = true;
            self->RetryConfigs();
        });
    co_await Yielder::EndOfFrame();
    // Real time keeps the limit independent of the game's time scale.
    co_await Engine::WaitRealSeconds(kConfigTimeout);
    // An attempt that was answered, failed or replaced during the wait has nothing left to do
    // here.
    if (!current()) co_return;
    Engine::Log::Warning("[InitializeGame] getConfigs reached no outcome within {0} s", kConfigTimeout);
    *settled = true;
    RetryConfigs();
}

// The number of retries has no limit. An attempt without an answer is followed by the next after
// about 11 s: 10 s for the time-out and 1 s for the pause.
void InitializeGame::RetryConfigs() {
    VexorTracking::Instance().LogFailGetConfig();
    // Never from inside the failing call: a request that fails at once would re-enter itself.
    StartRoutine(AfterRealSeconds(kConfigRetryDelay, [self = Engine::Ref<InitializeGame>(this)] {
        if (self) self->StartRoutine(self->IECheckServerStatus());
    }));
}

bool InitializeGame::MaintenanceVersionApplies(const std::string& appVersion, const std::string& maintenanceVersion) {
    if (maintenanceVersion.empty()) return true;
    const std::vector<std::string> app = SplitAtDots(appVersion);
    const std::vector<std::string> window = SplitAtDots(maintenanceVersion);
    // Versions too short to compare count as a match, so "1.2" falls under any maintenance
    // version.
    if (app.size() < 3 || window.size() < 3) return true;
    for (std::size_t i = 0; i < 3; ++i)
        if (app[i] != window[i]) return false;
    return true;
}

void InitializeGame::CheckMaintenance() {
    // Reset first, so every early return below means no maintenance. The time text may then be
    // left from an earlier check, but it is shown only after a check that set the flag.
    isMaintenance = false;
    const Vexor::Drivora2::ServerStatus status = IBackendServices::Current().Status();
    if (!status.enableMaintenance) return;
    // The server kind selects which of the two flags counts; the window and version tests after it
    // are the same for both.
    const bool applies = IBackendServices::Current().IsDevServer() ? status.isMaintenanceDev : status.isMaintenanceLive;
    if (!applies) return;
    // Both ends are dereferenced below, so a window with one of them missing is dropped here.
    if (!status.maintenanceBegin || !status.maintenanceEnd) {
        Engine::Log::Warning("[InitializeGame] the maintenance window has no begin or no end; no maintenance");
        return;
    }
    const Engine::DateTime now = Vexor::Drivora2::GlobalTime::GetTime();
    const Engine::DateTime begin = Vexor::Lib::Helper::PivraHelper::ConvertToDateTime(*status.maintenanceBegin);
    const Engine::DateTime end = Vexor::Lib::Helper::PivraHelper::ConvertToDateTime(*status.maintenanceEnd);
    if (!MaintenanceVersionApplies(Engine::Application::Version(), status.maintenanceVersion)) return;
    // Both ends belong to the window: a time equal to begin or end still counts as maintenance.
    if (now < begin || now > end) return;
    isMaintenance = true;
    // The time left is measured against GlobalTime and then added to the device's clock, so the
    // text suits the clock the player sees. With an end of 12:00, a GlobalTime of 11:30 and a
    // device showing 13:30, the notice says 14:00.
    const std::int64_t left = end.UnixSeconds() - now.UnixSeconds();
    timeToFinishMaintenance = DefaultDateTimeText(Engine::DateTime::Now() + Engine::TimeSpan::FromSeconds(static_cast<double>(left)));
}

void InitializeGame::ShowForceUpdate() {
    Vexor::Drivora2::CommandPopup* notice = OpenNotice();
    if (!notice) return;
    notice->ShowVA(false);
    notice->SetMessage(Localization::GetContentOfKey("key_force_update", {{"[version]", IBackendServices::Current().Status().minVersion}}));
    notice->SetTextConfirmText(Translate("key_116"));
    // Unlike the other notices, this confirm does not lead back into the chain; it ends the app,
    // with the store page requested before the quit.
    notice->SetOnConfirm([] {
        Vexor::Drivora2::AppRating::Open();
        Engine::Application::Quit(0);
    });
}

void InitializeGame::ShowMaintenance() {
    Vexor::Drivora2::CommandPopup* notice = OpenNotice();
    if (!notice) return;
    notice->SetMessage(Localization::GetContentOfKey("key_server_maintenance", {{"[time]", timeToFinishMaintenance}}));
    notice->SetTextConfirmText(Translate("key_116"));
    notice->SetOnConfirm([this] {
        // The reason is looked up when the player confirms, not when the notice opens, so it comes
        // from the status held at that moment.
        if (IBackendServices::Current().Status().maintenanceMessage.empty())
            StartRoutine(IECheckServerStatus());
        else
            StartRoutine(IEMaintenanceMessage());
    });
    notice->ShowVA(false);
}

Engine::Routine InitializeGame::IEMaintenanceMessage() {
    // Lets the confirm handler of the maintenance notice return before the same kind of popup is
    // opened again for the reason.
    co_await Yielder::EndOfFrame();
    ShowMaintenanceMessage();
}

void InitializeGame::ShowMaintenanceMessage() {
    Vexor::Drivora2::CommandPopup* notice = OpenNotice();
    if (!notice) return;
    notice->SetMessage(Localization::GetContentOfKey("key_server_maintenance_reason",
                                                     {{"[info]", IBackendServices::Current().Status().maintenanceMessage}}));
    notice->SetTextConfirmText(Translate("key_116"));
    // Sends the configuration request afresh, so the player circles through these notices until a
    // check finds no maintenance.
    notice->SetOnConfirm([this] { StartRoutine(IECheckServerStatus()); });
    notice->ShowVA(false);
}

void InitializeGame::DownloadDefaultAsset() { StartRoutine(IEStartDownload()); }

Engine::Routine InitializeGame::IEStartDownload() {
    if (auto* popups = Vexor::Drivora2::PopupHUD::Instance()) popups->Show<Vexor::Drivora2::LoadingPopup>();
    SetLoadingBar(0.4f);
    // The download may outlast this object, so both outcomes test the Ref. A failure is tracked
    // even when the object is gone.
    const Engine::Ref<InitializeGame> self(this);
    Vexor::Drivora2::InitializeResources::DownloadDefaultAssets(
        [self] {
            if (!self) return;
            SetLoadingBar(0.8f);
            self->StartLogin();
        },
        [self] {
            VexorTracking::Instance().LogFailLoadAsset();
            if (self) self->FailLoadAsset();
        });
    co_await Yielder::EndOfFrame();
}

void InitializeGame::FailLoadAsset() {
    VexorTracking::Instance().LogFailAddressable();
    Vexor::Drivora2::CommandPopup* notice = OpenNotice();
    if (!notice) return;
    notice->SetMessage(Translate("key_212"));
    notice->SetTextConfirmText(Translate("key_56"));
    // The loader's running routines are stopped before the boot starts over. LoadGame repeats the
    // initialisation phases and the connection wait as well, not just the download.
    notice->SetOnConfirm([this] {
        AddressableLoader::StopAllAdressableCoroutine();
        StartRoutine(LoadGame());
    });
}

void InitializeGame::StartLogin() {
    VexorTracking::Instance().LogInitializeGame02();
    StartRoutine(IStartLogin());
}

Engine::Routine InitializeGame::IStartLogin() {
    // The loading popup stays up through this pause and is hidden just before the login opens.
    co_await Yielder::Wait(0.5f);
    if (auto* popups = Vexor::Drivora2::PopupHUD::Instance()) popups->Hide<Vexor::Drivora2::LoadingPopup>();
    IBackendServices::Current().OpenLogin();
}

// Null means no notice could be opened; every caller tests for it before setting texts or a
// confirm.
Vexor::Drivora2::CommandPopup* InitializeGame::OpenNotice() {
    auto* popups = Vexor::Drivora2::PopupHUD::Instance();
    return popups ? popups->Show<Vexor::Drivora2::CommandPopup>() : nullptr;
}

// The boot passes 0, 0.4 and 0.8. Without a popup layer or an existing loading popup the value is
// dropped, so callers need no test.
void InitializeGame::SetLoadingBar(float value) {
    auto* popups = Vexor::Drivora2::PopupHUD::Instance();
    if (!popups) return;
    if (auto* loading = popups->GetFrame<Vexor::Drivora2::LoadingPopup>()) loading->UpdatePercentage(value);
}

Engine::Routine InitializeGame::LoadGarageScene() {
    if (auto* scenes = SceneManager::Instance()) scenes->LoadScene("Garage", true, [] { RacingSoundManager::PlayLobbyBGM(); });
    co_await Engine::NextFrame{};
}

}  // namespace Vexor::Drivora
