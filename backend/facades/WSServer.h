#pragma once
// The game servers to choose from, the backend clock and the server configuration.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/common/DTOTimestamp.h"
#include "app/time/ports/TimeServer.h"
#include "backend/connection/WSFacade.h"
#include "engine/objects/Component.h"
#include "engine/time/Routine.h"

namespace Vexor::Drivora2 {

/// One game server (backend shard) of the "getServer" list.
struct DTOServerInfo {
    std::string name;    // becomes the ServerName and the room of "signin"
    std::string status;  // load label: "low", "medium", anything else is busy
    std::int32_t count = 0;
    std::string ip;         // host (and port) of the server's address endpoint
    std::string env;        // "live" for a live server
    std::int32_t Ping = 0;  // measured round trip (ms); 2000 = unreachable

    /// The form of a "getServer" row (the ping is measured here).
    static void Fields(auto& self, auto&& field) {
        field("name", self.name);
        field("status", self.status);
        field("count", self.count);
        field("ip", self.ip);
        field("env", self.env);
    }
};
/// Reads the keys of its field list (a missing key leaves its member as it is; a value of another
/// kind throws JsonFieldError).
void from_json(const Engine::Json& j, DTOServerInfo& server);

/// The server façade and the configuration the backend answered.
class WSServer {
public:
    /// Ping given to a server that could not be measured (ms).
    static constexpr std::int32_t kUnreachable = 2000;
    /// Times one server is measured again after a ping of 0 ms or less.
    static constexpr int kMaxPingRepeats = 3;

    static inline bool EnablePivraTracking = true;
    static inline bool EnableAppsflyerTracking = true;
    static inline bool EnableGC = true;
    static inline bool EnableMaintenance = false;
    static inline bool IsMaintenanceDev = false;
    static inline bool IsMaintenanceLive = false;
    static inline Text MaintenanceMessage;
    /// The maintenance window; absent until fetched, or when the row has no such time.
    static inline std::optional<DTOTimestamp> MaintenanceBegin;
    static inline std::optional<DTOTimestamp> MaintenanceEnd;
    static inline std::string MinVersion;
    static inline std::string MaxVersion;
    static inline std::string MainternanceVersion;
    /// "getServer": keeps the development servers on a development backend, else the live
    /// ones, measures each in a routine of `host` and calls onSuccess with them sorted by
    /// ping. A destroyed host stops the measuring and nothing is called.
    static bool ListServer(Engine::Component& host, std::function<void(const std::vector<DTOServerInfo>&)> onSuccess, WSFail onFailed);
    /// "getTimeServer": OnSuccess(the reply's "time", seconds since 1970).
    static void GetTimeServer(std::function<void(std::int64_t)> OnSuccess, WSFail OnFail);
    /// "getConfigs": applies the configuration rows in order, then OnSuccess; a failure calls
    /// OnFail without the code.
    static void GetConfigs(WSDone OnSuccess, std::function<void()> OnFail);
    /// True when the app's version is below MinVersion (false when it is empty).
    static bool CheckForceUpdate();
    /// True when the app's version is below MaxVersion (false when it is empty).
    static bool HaveUpdateVersion();
    /// True when `appVersion` is below `configured`: the first three "."-separated parts
    /// compare as numbers (missing or unreadable parts count as 0); empty `configured`: false.
    static bool IsBelow(const std::string& appVersion, const std::string& configured);
    /// Measures each server in order: its address endpoint ("http://" + ip, 2 s), then a ping
    /// of the "external_ip" it answers, waiting at most 2 s counted in frames of one fixed
    /// step; failures give 2000. Then sorts by ping and calls onSuccess.
    static Engine::Routine GetPings(std::vector<DTOServerInfo> servers);

private:
    /// The receiver of the measured list: the latest ListServer caller's.
    static inline std::function<void(const std::vector<DTOServerInfo>&)> onSuccess;

    static void ApplyConfigRow(const Engine::Json& row);
};

/// The game clock's backend source: asks its time with WSServer::GetTimeServer.
class WSTimeServer final : public ITimeServer {
public:
    void Ask(OnSeconds onSuccess, OnError onFail) override;
};

}  // namespace Vexor::Drivora2
