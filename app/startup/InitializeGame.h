#pragma once
// The boot scene's start-up controller: from launch to the login screen.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/platform/Signal.h"
#include "engine/time/Routine.h"
#include "engine/ui/LogoClip.h"

namespace Vexor::Drivora2 {
class CommandPopup;
class LogConsole;
}  // namespace Vexor::Drivora2

namespace Vexor::Drivora {

/// Keeps the screen awake, plays the logo, sets the services up in three phases, waits for the
/// backend connection, fetches the server configuration, stops the player for a forced update
/// or a maintenance window, downloads the start-up content and opens the login screen. Every
/// failure on the way ends in a notice whose confirm retries.
class InitializeGame : public Engine::Component {
public:
    /// Pause before a failed "getConfigs" is sent again (s, real time).
    static constexpr float kConfigRetryDelay = 1.0f;
    /// An attempt of "getConfigs" that has reached neither outcome by then counts as failed (s, real time).
    static constexpr float kConfigTimeout = 10.0f;

    /// The animated logo.
    Engine::Ref<Engine::LogoClip> skeleton;
    /// The in-game log console.
    Engine::Ref<Vexor::Drivora2::LogConsole> logConsole;
    /// True shows the in-game log console.
    bool enableLogs = false;
    /// True once an initialisation run has completed its last phase.
    bool doneFirstInit = false;
    /// Result of the last maintenance check.
    bool isMaintenance = false;
    /// The end of the maintenance window as shown to the player (local time).
    std::string timeToFinishMaintenance;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// The logo has played: starts LoadGame.
    void StartGame();
    /// One named event of the logo ("Logosound" plays the logo sound).
    void HandleAnimationStateEvent(const std::string& eventName);
    /// Loading popup at 0, an initialisation run, then the connection wait.
    Engine::Routine LoadGame();
    /// One initialisation run: the phases half a second apart.
    Engine::Routine IEInit();
    /// Tracking, ads, notifications, device tier and configuration root.
    void InitPhase01();
    /// Starts the configuration root's asynchronous load with the run's two actions.
    void InitAsyncPhase01(std::function<void()> OnSuccess, std::function<void()> OnFail);
    /// Authentication service, device save set, empty user model.
    void InitPhase02();
    /// Nothing.
    void InitPhase03() {}
    /// The notice of a failed asynchronous phase; its confirm starts a new run.
    void ShowInitError();
    /// Starts the connection wait.
    void CheckServerStatus();
    /// Waits for the backend connection, with a notice after the fourth failed check.
    Engine::Routine IEWaitConnected();
    /// Sends "getConfigs" and goes on from its outcome.
    Engine::Routine IECheckServerStatus();
    /// Sets isMaintenance and timeToFinishMaintenance from the server configuration.
    void CheckMaintenance();
    /// The forced-update notice; its confirm opens the store page and quits.
    void ShowForceUpdate();
    /// The maintenance notice; its confirm checks again (through the reason, when there is one).
    void ShowMaintenance();
    /// Waits to the end of the frame, then shows the reason.
    Engine::Routine IEMaintenanceMessage();
    /// The maintenance reason notice; its confirm checks again.
    void ShowMaintenanceMessage();
    /// Downloads the label "default" and hands over to the login screen.
    Engine::Routine IEStartDownload();
    /// Starts IEStartDownload.
    void DownloadDefaultAsset();
    /// The notice of a failed start-up download; its confirm runs LoadGame again.
    void FailLoadAsset();
    /// Hands over to the login screen.
    void StartLogin();
    /// Waits 0.5 s, closes the loading popup and opens the login screen.
    Engine::Routine IStartLogin();
    /// Loads "Garage" through the scene loader with the lobby music once it is in; ends a frame later.
    /// Nothing in the start-up calls it.
    Engine::Routine LoadGarageScene();

    /// True when the maintenance version applies to the app version: an empty maintenance
    /// version, either text with fewer than three "."-parts, or equal first three parts as texts.
    static bool MaintenanceVersionApplies(const std::string& appVersion, const std::string& maintenanceVersion);

private:
    /// The notice popup opened on the popup layer, or nullptr (logged) without one.
    static Vexor::Drivora2::CommandPopup* OpenNotice();
    static void SetLoadingBar(float value);
    void RetryConfigs();

    Engine::RoutineHandle initRun;
    std::uint64_t configAttempt = 0;
    Engine::SignalKey completeKey = 0;
    Engine::SignalKey eventKey = 0;
};

}  // namespace Vexor::Drivora
