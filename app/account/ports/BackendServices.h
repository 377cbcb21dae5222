#pragma once
// What the start-up and the user model ask of the backend: the connection, the server
// configuration, the login screen and the loads of the signed-in player's records. The game
// installs the backend's; until then the stand-ins answer as a backend that is not reachable.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include "app/common/BackendCodes.h"
#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The maintenance window and version limits of the server configuration.
struct ServerStatus {
    bool enableMaintenance = false;
    bool isMaintenanceDev = false;                 // the window applies on a development server
    bool isMaintenanceLive = false;                // the window applies on the live server
    std::optional<std::int64_t> maintenanceBegin;  // Unix seconds (UTC); absent until fetched
    std::optional<std::int64_t> maintenanceEnd;    // Unix seconds (UTC); the window includes both ends
    std::string maintenanceMessage;                // optional reason; empty when none
    std::string maintenanceVersion;                // the app version the window applies to; empty: every version
    std::string minVersion;                        // lowest app version allowed to start; empty: any
};

/// The backend calls of the start-up and the user model.
class IBackendServices {
public:
    using Done = std::function<void()>;
    using Fail = std::function<void(int code)>;
    static constexpr int kNotConnected = BackendCode::kNotConnected;

    virtual ~IBackendServices() = default;

    /// True while the backend connection is open. Stand-in: false.
    virtual bool IsConnected() { return false; }
    /// True unless the live backend is used. Stand-in: true.
    virtual bool IsDevServer() { return true; }
    /// "getConfigs": fills the server configuration, then onSuccess; onFail on any failure
    /// (possibly inside the call). A malformed answer reaches neither. Stand-in: onFail at once.
    virtual void GetConfigs(Done onSuccess, std::function<void()> onFail) {
        if (onFail) onFail();
    }
    /// The server configuration as last fetched.
    virtual ServerStatus Status() { return {}; }
    /// True when the app's version is below the configured minimum.
    virtual bool CheckForceUpdate() { return false; }
    /// Opens the login screen on the popup layer and starts its first login. Stand-in: nothing.
    virtual void OpenLogin() {}

    /// "getUserProfile" into the user model's profile and the account set's text records.
    virtual void GetUserProfile(Done onDone, Fail onFail) { Refuse(onFail); }
    /// The character record ("getCurrentGender").
    virtual void GetCharacter(Done onDone, Fail onFail) { Refuse(onFail); }
    /// "getCarsConfig" into the car catalogue.
    virtual void GetCarsConfig(Done onDone, Fail onFail) { Refuse(onFail); }
    /// "getCarsOwned" into the user model's garage.
    virtual void GetOwnedCars(Done onDone, Fail onFail) { Refuse(onFail); }
    /// The item inventory's load.
    virtual void LoadItemInventory(Done onDone, Fail onFail) { Refuse(onFail); }
    /// The story progress ("getUnlockGameLevel") into the account set.
    virtual void LoadStory(Done onDone, Fail onFail) { Refuse(onFail); }
    /// The live event into the account set; onDone only on success. Stand-in: nothing.
    virtual void LoadEvent(Done onDone) {}
    /// "getCheckpointLBInfo" into the account set; the outcome is not reported. Stand-in: nothing.
    virtual void GetEventCheckpointLBInfo() {}
    /// "updateCheckpointLB" with the player's name and location. Stand-in: nothing.
    virtual void UpdateCheckPoint() {}
    /// "saveTutorial" with the tutorial record's text. Stand-in: nothing.
    virtual void SaveTutorial(const std::string& json) {}

    /// Installs the backend (an empty pointer brings the stand-ins back).
    static void Install(std::shared_ptr<IBackendServices> services) { InstalledSlot<IBackendServices>::Install(std::move(services)); }
    /// The installed backend, else the stand-ins.
    static IBackendServices& Current() { return InstalledSlot<IBackendServices>::Current(); }

private:
    static void Refuse(const Fail& onFail) {
        if (onFail) onFail(kNotConnected);
    }
};

}  // namespace Vexor::Drivora2
