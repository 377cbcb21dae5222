// The login screen's server step: the server list, the reconnection budget, the auto-enter and
// the entry chain from "signin" to the next scene.
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/account/GameManager.h"
#include "app/account/LocalDataManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/content/AddressableLoader.h"
#include "app/content/DataManager.h"
#include "app/content/InitializeResources.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/time/GlobalTime.h"
#include "app/tracking/VexorTracking.h"
#include "backend/account/LoginManager.h"
#include "backend/connection/WSConnection.h"
#include "backend/facades/WSGameLevel.h"
#include "backend/facades/WSSignIn.h"
#include "backend/facades/WSUser.h"
#include "backend/ui/login/LoginPanel.h"
#include "backend/ui/login/ports/LobbyEntry.h"
#include "core/sound/RacingSoundManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/Utils.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "items/CarsSaveData.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora2 {
namespace {

/// Whether a text has anything but blanks.
bool HasNonBlank(const std::string& text) {
    // The character is taken as unsigned because std::isspace is undefined for negative values,
    // which bytes of a UTF-8 name can be where char is signed. An empty text gives false.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return !std::isspace(c); });
}

}  // namespace

// A status other than "low" or "medium", an empty one included, reads as hot. Pings below 100 are
// green, 100 to 199 yellow and the rest red: 99 is green, 100 yellow, and 1500 is shown as 999 in
// red.
std::string LoginPanel::ServerRowText(const DTOServerInfo& server) {
    const char* loadKey = server.status == "low" ? "key_low" : server.status == "medium" ? "key_medium" : "key_hot";
    const std::int32_t ping = std::min<std::int32_t>(server.Ping, 999);
    const char* colour = ping < 100 ? "green" : ping < 200 ? "yellow" : "red";
    // The position tags line up name, load and ping as columns across the rows. The bold and
    // colour tags run to the end of the row, which works because the ping comes last.
    return Engine::Format("<pos=2%>{0}<pos=50%>{1}<pos=80%><b><color={2}>Ping: {3}ms", server.name,
                          Localization::GetContentOfKey(loadKey, true), colour, std::to_string(ping));
}

// Without an ID or a label, the text stays as it was.
void LoginPanel::ShowAccountID() {
    if (!qid.empty() && accountId) accountId->SetText(Localization::GetContentOfKey("key_accountID", true) + ": " + qid);
}

// Entry point of the server step and also its retry: the timeout notice, the shutdown notice and
// the end of a reconnection wait lead back here. It looks at the connection afresh on each call,
// so callers need not know which of the three outcomes applies.
void LoginPanel::ListServer() {
    if (Connected()) {
        ShowWaiting();
        GlobalTime::Init();
        if (WSServer::EnableGC) {
            Vexor::Drivora::DataManager* data = Vexor::Drivora::DataManager::Instance();
            if (data && data->DefaultConfig) data->DefaultConfig->LoadGCLanguage();
        }
        // The answer can come after the screen has closed. The callbacks therefore hold a Ref and
        // ask it for the panel again, instead of using a raw this.
        const Engine::Ref<LoginPanel> self(this);
        WSServer::ListServer(
            *this,
            [self](const std::vector<DTOServerInfo>& servers) {
                if (LoginPanel* panel = self.Get()) panel->OnServerList(servers);
            },
            [self](int code) {
                if (LoginPanel* panel = self.Get()) panel->OnServerListFailed(code);
            });
        return;
    }
    // Only marks the wait and covers the screen; the time itself is counted down in WaitReconnect.
    if (waitReconnectTime > 0.0f) {
        waitReconnectState = true;
        ShowWaiting();
        return;
    }
    // Refilled before the notice, so the attempt after it has the full 30 seconds again. With the
    // spent value left in place, a connection still down would bring the notice straight back.
    waitReconnectTime = kReconnectBudget;
    PopupServerShutdown();
}

// Replaces the previous list as a whole. Rows are added in the order of serverList, and
// OnEnterButtonClicked uses the row index to look up the server, so sorting or filtering one
// without the other would enter the wrong server.
void LoginPanel::OnServerList(const std::vector<DTOServerInfo>& servers) {
    HideWaiting();
    serverList = servers;
    if (listServer) {
        // Rows from an earlier answer have to go first, or the indices would no longer match
        // serverList.
        listServer->ClearOptions();
        std::vector<std::string> rows;
        rows.reserve(serverList.size());
        for (const DTOServerInfo& server : serverList) rows.push_back(ServerRowText(server));
        listServer->AddOptions(rows);
        listServer->GetGameObject().SetActive(true);
    }
    if (goLanguage) goLanguage->SetActive(true);
    Show(btnEnter, true);
    if (chooseServerText) chooseServerText->SetActive(true);
    const int selected = listServer ? listServer->Value() : 0;
    // The countdown is armed only if the chosen row exists. With an empty list, row 0 fails the
    // test 0 < 0 and the screen waits without entering.
    if (selected >= 0 && static_cast<std::size_t>(selected) < serverList.size()) autoEnterServer = true;
}

// Confirming the notice runs ListServer again, and While drops that call if the panel is gone by
// then.
void LoginPanel::OnServerListFailed(int code) {
    Engine::Log::Error("List server error:{0}", code);
    HideWaiting();
    Notice("key_request_timeout", While(&LoginPanel::ListServer));
    VexorTracking::Instance().LogFailListServer();
}

void LoginPanel::PopupServerShutdown() {
    VexorTracking::Instance().LogServerShutdown();
    const Engine::Ref<LoginPanel> self(this);
    Notice("key_server_shutdown", [self] {
        LoginPanel* panel = self.Get();
        if (!panel) return;
        // The waiting screen covers the delay between the confirmation and the next ListServer
        // call.
        panel->ShowWaiting();
        panel->Invoke("ListServer", panel->While(&LoginPanel::ListServer), kShutdownRetryDelay);
    });
}

// One frame of the reconnection wait. Both ways out clear the flag and redraw through ShowUIState,
// which in the server state starts ListServer again. Back online, that sends the request; with the
// budget at, say, -0.01, it fails the test for time left and shows the shutdown notice.
void LoginPanel::WaitReconnect() {
    if (Connected()) {
        HideWaiting();
        waitReconnectState = false;
        ShowUIState();
        return;
    }
    // Unscaled time keeps the budget running even when game time is slowed or stopped.
    waitReconnectTime -= Engine::Time::UnscaledDeltaTime();
    if (waitReconnectTime < 0.0f) {
        HideWaiting();
        waitReconnectState = false;
        ShowUIState();
    }
}

// One frame of the countdown. Opening either drop-down counts as the player making a choice: it
// cancels the countdown, refills its 5 seconds and hides the text. Closing the list does not arm
// it again here; OnServerList does that.
void LoginPanel::AutoEnter() {
    const bool listOpen = (listServer && listServer->IsExpanded()) || (dropLanguage && dropLanguage->IsExpanded());
    if (listOpen) {
        autoEnterServer = false;
        autoSignInTime = kAutoEnterSeconds;
        if (enterText) enterText->GetGameObject().SetActive(false);
        return;
    }
    autoSignInTime -= Engine::Time::DeltaTime();
    if (enterText) {
        enterText->GetGameObject().SetActive(true);
        // Rounding up keeps a started second on display: 4.2 shows 5 and 0.3 shows 1. The lower
        // limit of 0 covers a long frame that takes the time well below zero.
        const int seconds = static_cast<int>(std::ceil(autoSignInTime));
        enterText->SetText(Localization::GetContentOfKey("key_auto_sign_in", {{"[seconds]", std::to_string(std::max(seconds, 0))}}));
    }
    if (autoSignInTime < 0.0f) OnEnterButtonClicked();
}

// Reached from the Enter button and from the end of the countdown. It starts a chain in which each
// step runs from the success of the one before: sign-in, user profile, user data, optional account
// link, event download, next scene.
void LoginPanel::OnEnterButtonClicked() {
    const int selected = listServer ? listServer->Value() : 0;
    // An empty list or a row outside it stops here, before the countdown is touched or a request
    // is sent.
    if (selected < 0 || static_cast<std::size_t>(selected) >= serverList.size()) {
        Engine::Log::Warning("[LoginPanel] Enter without a server to enter ({0} listed, {1} chosen)", serverList.size(), selected);
        return;
    }
    // Disarmed before the request, so that the countdown cannot send a second sign-in while the
    // first is pending.
    autoEnterServer = false;
    autoSignInTime = kAutoEnterSeconds;
    // A copy, so the entry does not depend on serverList staying as it is.
    const DTOServerInfo server = serverList[static_cast<std::size_t>(selected)];
    VexorTracking::Instance().LogSignIn();
    const Engine::Ref<LoginPanel> self(this);
    // The request goes first, so that the waiting screen is built while the backend answers;
    // one that failed at once has shown its notice and needs no waiting screen.
    const bool sent = WSSignIn::SignInServer(
        qid, UserDataManager::Instance().Profile().name, server.name,
        [self](const JObject&) {
            // The chain goes on only while the panel lives, but the tracking event is logged
            // either way.
            if (LoginPanel* panel = self.Get()) panel->RequestCreateOrUpdateUserOnDatabase();
            VexorTracking::Instance().LogEnterGame();
        },
        [self](int code) {
            Engine::Log::Warning("[LoginPanel] signin failed with {0}", code);
            if (LoginPanel* panel = self.Get()) panel->HideWaiting();
            VexorTracking::Instance().LogFailSignIn();
            // Code 3 has a message of its own and other codes share the general one. Notice is
            // static, so it can be shown even when the panel is gone.
            Notice(code == 3 ? "key_account_logged" : "key_signin_server_fail");
        });
    if (sent) ShowWaiting();
}

// Second step of the entry, run once the sign-in has succeeded. Without a connection object the
// session is sent as an empty text. A failure takes the waiting screen away and leaves the player
// on the server step, free to press Enter again.
void LoginPanel::RequestCreateOrUpdateUserOnDatabase() {
    ShowWaiting();
    const WSConnection* connection = WSConnection::Instance();
    const Engine::Ref<LoginPanel> self(this);
    WSUser::LoadUserProfile(
        qid, connection ? connection->Session() : std::string(), UserDataManager::Instance().Profile().name, qidUserName, qidPhone,
        [self](const std::string&) {
            if (LoginPanel* panel = self.Get()) panel->InitNetworkData();
        },
        [self](int code) {
            Engine::Log::Warning("[LoginPanel] loadUserProfile failed with {0}", code);
            if (LoginPanel* panel = self.Get()) panel->HideWaiting();
            VexorTracking::Instance().LogFailLoadProfile();
            Notice("key_signin_server_fail");
        });
}

// Third step: once the user data has arrived, it prepares what the game reads from it, then picks
// the way on. If the panel has closed meanwhile, none of this runs.
void LoginPanel::InitNetworkData() {
    VexorTracking::Instance().LogBeginLoadProfile();
    const Engine::Ref<LoginPanel> self(this);
    UserDataManager::Instance().LoadUserData([self] {
        LoginPanel* panel = self.Get();
        if (!panel) return;
        SaveDataManager& saves = SaveDataManager::Instance();
        // Comes before the level test below, which reads the profile from these saves.
        saves.Preload();
        OtherModules::Inventory::ItemInventory::Instance().SendWSCart({}, {}, true, true);
        // Carries ownership from the loaded garage over to the car data. Only cars listed there
        // are touched.
        for (const UserCar& car : UserDataManager::Instance().CarGarage().cars)
            CarsSaveData::Instance().GetCarDatabyID(car.carId).OwnedStatus = Vexor::Drivora::EOwnedStatus::Owned;
        // The link is offered from level 3 on to players without a linked identity; at level 2 the
        // entry goes straight to the event check.
        if (panel->needCheckFTUE && saves.userProfile.Level() > 2)
            panel->LinkGooglePlayGame();
        else
            panel->CheckDownloadEvent();
    });
}

// The link is an extra and must not block the entry: missing providers, a failed sign-in and a
// finished link all lead on to CheckDownloadEvent, the failures with a notice after its
// confirmation.
void LoginPanel::LinkGooglePlayGame() {
    ShowWaiting();
    LoginManager* providers = LoginManager::Instance();
    if (!providers) {
        Engine::Log::Error("[LoginPanel] no sign-in providers for the link");
        HideWaiting();
        CheckDownloadEvent();
        return;
    }
    const Engine::Ref<LoginPanel> self(this);
    providers->ManualLogin(
        ELoginType::Google,
        [self](const std::string&, const std::string&, const std::string& accessToken, const std::string& userName, const std::string&) {
            LoginPanel* panel = self.Get();
            if (!panel) return;
            ChangeNameAfterLinkAccount(userName);
            panel->StartRoutine(panel->LinkWithGames(accessToken));
        },
        [self](const std::string& title, const std::string& description) {
            Engine::Log::Warning("[LoginPanel] {0}: {1}", title, description);
            LoginPanel* panel = self.Get();
            if (!panel) return;
            panel->HideWaiting();
            Notice("key_link_account_guest", panel->While(&LoginPanel::CheckDownloadEvent));
            VexorTracking::Instance().LogLinkAccountError("ggplay_skip");
        });
}

// The token is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
Engine::Routine LoginPanel::LinkWithGames(std::string accessToken) {
    const Engine::AuthenticationTaskPtr task = Engine::PlayerAuthentication::Current().LinkWithGamesCode(accessToken);
    // A null task counts as done, so the wait ends at once and the test below treats it as a
    // failure instead of waiting forever.
    const auto linked = [task] { return !task || task->IsCompleted(); };
    co_await Engine::WaitUntil(linked);
    if (!task || task->IsFaulted()) {
        Engine::Log::Error("[LoginPanel] linking the platform games account failed: {0}", task ? task->Error() : std::string());
        HideWaiting();
        Notice("key_link_error", While(&LoginPanel::CheckDownloadEvent));
        // The tracking label tells the kinds of failure apart: "ggplay_1" for an authentication
        // error, "ggplay_2" for any other, a null task included.
        const bool authError = task && task->ErrorKind() == Engine::AuthenticationErrorKind::AuthenticationError;
        VexorTracking::Instance().LogLinkAccountError(authError ? "ggplay_1" : "ggplay_2");
        co_return;
    }
    LocalDataManager& device = LocalDataManager::Instance();
    // The login type is recorded and saved only after the link has succeeded, so a failed attempt
    // leaves the stored type alone.
    device.loginLocalData.SetTypeLogin(ELoginType::Google);
    device.SaveData();
    HideWaiting();
    VexorTracking::Instance().LogLoginIDSuccess("ggplay");
    CheckDownloadEvent();
}

// A blank name from the provider keeps the current one. Otherwise the profile changes at once and
// the backend is told without waiting for its answer.
void LoginPanel::ChangeNameAfterLinkAccount(const std::string& name) {
    if (!HasNonBlank(name)) return;
    UserDataManager::Instance().Profile().name = name;
    WSUser::SetUserName(name, {}, {});
}

// Also the retry target of FailLoadEvent. With no event running it goes straight to the next
// scene.
void LoginPanel::CheckDownloadEvent() {
    VexorTracking::Instance().LogFinishLogin();
    const EventData& event = SaveDataManager::Instance().eventData;
    if (!event.hasEvent) {
        NextScene();
        return;
    }
    // An event flagged as running but lacking its record has no name to download by, so the entry
    // goes on without its assets.
    if (!event.Event) {
        Engine::Log::Warning("[LoginPanel] a live event is running without its record; nothing to download");
        NextScene();
        return;
    }
    InitializeResources::DownloadEventAssets(event.Event->Name, While(&LoginPanel::NextScene), While(&LoginPanel::FailLoadEvent));
}

void LoginPanel::FailLoadEvent() {
    VexorTracking::Instance().LogFailLoadEvent();
    const Engine::Ref<LoginPanel> self(this);
    Notice(
        "key_212",
        [self] {
            // Loads still running are stopped before the download starts over, so that the old
            // attempt does not run alongside the new one.
            Vexor::Drivora::AddressableLoader::StopAllAdressableCoroutine();
            if (LoginPanel* panel = self.Get()) panel->CheckDownloadEvent();
        },
        {}, "key_56", true);
}

// Last choice of the entry: a player due for the tutorial race goes into chapter 0, race 0, and
// everyone else into the garage.
void LoginPanel::NextScene() {
    VexorTracking::Instance().LogFinishSceneLogin();
    ILobbyEntry& lobby = ILobbyEntry::Current();
    if (lobby.CanShowTutorial(ILobbyEntry::kTutorialRace)) {
        lobby.ShowTutorial(ILobbyEntry::kTutorialRace, {}, {});
        LoadIngame();
    } else {
        LoadGarage();
    }
}

namespace {

/// The end of the entry: the next scene has loaded.
void Entered(const std::string& scene) {
    Engine::Log::Info("[LoginPanel] entered the scene {0}", scene);
    ILobbyEntry::Current().SceneEntered(scene);
}

}  // namespace

// Sets the race parameters before the scene load begins. A missing GameManager is logged and the
// load still goes ahead, whereas a missing scene loader ends the entry here.
void LoginPanel::LoadIngame() {
    HideWaiting();
    // Being constants, these can be used inside the lambda below without a capture.
    constexpr std::int32_t kChapter = 0, kRace = 0;
    if (Vexor::Drivora::GameManager* race = Vexor::Drivora::GameManager::Instance()) {
        race->CarId = ILobbyEntry::Current().TutorialCarId();
        race->ModePlay = Vexor::Drivora::EModePlay::Story;
        race->ChapterIndex = kChapter;
        race->RaceTrackIndex = kRace;
    } else {
        Engine::Log::Error("[LoginPanel] no race parameters for the tutorial race");
    }
    ILobbyEntry::Current().ApplyStoryRace(kChapter, kRace);
    Vexor::Drivora::SceneManager* scenes = Vexor::Drivora::SceneManager::Instance();
    if (!scenes) {
        Engine::Log::Error("[LoginPanel] no scene loader for the tutorial race");
        return;
    }
    scenes->DownloadThenLoadStoryMode(
        kChapter, kRace, false,
        [] {
            if (Vexor::Utilities::SoundManager* sound = Vexor::Utilities::SoundManager::Instance()) sound->SetMuteIngameEffect(true);
            OtherModules::Inventory::ItemInventory::Instance().StartUseCart();
            WSGameLevel::StartGameLevel(kChapter, kRace,
                                        [](std::int32_t) {
                                            // The start time is taken when the backend confirms
                                            // the level, not when the scene finishes loading.
                                            // GameManager is looked up again because this runs
                                            // later.
                                            if (Vexor::Drivora::GameManager* race = Vexor::Drivora::GameManager::Instance())
                                                race->startTime = static_cast<float>(Engine::Time::RealtimeSinceStartup());
                                        },
                                        {});
            Entered(Vexor::Drivora::GameScenes::kWorldmapLogic);
        },
        [] { Engine::Log::Error("[LoginPanel] the tutorial race did not load"); });
}

// The waiting screen goes first, so it does not stay up if there is no scene loader. Music and the
// report of the entered scene wait until the garage has loaded.
void LoginPanel::LoadGarage() {
    HideWaiting();
    Vexor::Drivora::SceneManager* scenes = Vexor::Drivora::SceneManager::Instance();
    if (!scenes) {
        Engine::Log::Error("[LoginPanel] no scene loader for the garage");
        return;
    }
    scenes->LoadScene(Vexor::Drivora::GameScenes::kGarage, true, [] {
        Vexor::Drivora::RacingSoundManager::PlayLobbyBGM();
        Entered(Vexor::Drivora::GameScenes::kGarage);
    });
}

}  // namespace Vexor::Drivora2
