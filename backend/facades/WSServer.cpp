/*
 * Asks the backend for the server list, its clock and its configuration rows, and turns the
 * replies into callbacks and static settings. ListServer stores its success callback, filters the
 * reply by environment and starts GetPings on the host component. That routine measures the
 * servers one after another with MeasureServer, sorts them by the result and hands them to the
 * stored callback. GetConfigs writes each row it knows into the static settings of WSServer. The
 * version checks compare the running app with those settings, so they answer false until a
 * "version" row has arrived.
 */
#include "backend/facades/WSServer.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "app/common/JsonFields.h"
#include "app/common/RecordReader.h"
#include "app/time/TimeManager2.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "engine/web/HttpClient.h"
#include "engine/web/Ping.h"

namespace Vexor::Drivora2 {
namespace {

constexpr double kAddressTimeout = 2.0;  // s for a server's address request
constexpr float kPingWait = 2.0f;        // fixed steps' worth of frames a ping may take (s)

/// The address a server's endpoint answers to ping, or nullopt (logged) when it fails.
std::optional<std::string> PingAddress(const DTOServerInfo& server, const Engine::HttpResponse& response) {
    // A transport error has no usable status, so it is tested first and its text is logged.
    // Otherwise only 200 to 299 passes: a 302 or 404 ends here, with the status as the logged
    // reason.
    if (response.IsTransportError() || response.status < 200 || response.status > 299) {
        Engine::Log::Warning("[WS-Server] {0}: no address ({1})", server.name,
                             response.IsTransportError() ? response.transportError : std::to_string(response.status));
        return std::nullopt;
    }
    const std::optional<Engine::Json> answer = Engine::ParseJson(response.body, "the server address");
    // The order of these tests matters: the key is looked up only once the answer is known to be
    // an object, and its type is checked before get<std::string>() reads it.
    if (!answer || !answer->is_object() || !answer->contains("external_ip") || !(*answer)["external_ip"].is_string()) {
        Engine::Log::Warning("[WS-Server] {0}: the address answer has no \"external_ip\"", server.name);
        return std::nullopt;
    }
    return (*answer)["external_ip"].get<std::string>();
}

/// Measures one server; its Ping is set when the routine ends.
Engine::Routine MeasureServer(DTOServerInfo& server) {
    // The routine holds a reference across its suspensions, so the element must stay in place
    // until it ends. GetPings ensures this by owning the vector in its own frame and not resizing
    // it. A server with no host gets the unreachable value without any request.
    if (server.ip.empty()) {
        server.Ping = WSServer::kUnreachable;
        co_return;
    }
    // The count starts at 0 and the limit is tested after a measurement, so kMaxPingRepeats = 3
    // allows four measurements in total. Each round asks for the address again before it pings.
    for (int repeats = 0;; ++repeats) {
        Engine::HttpRequest request;
        request.url = "http://" + server.ip;
        request.timeoutSeconds = kAddressTimeout;
        std::shared_ptr<Engine::HttpTransfer> transfer = Engine::HttpClient::Send(std::move(request));
        while (!transfer->IsDone()) co_await Engine::NextFrame();
        const std::optional<std::string> address = PingAddress(server, transfer->Response());
        transfer.reset();
        if (!address) {
            server.Ping = WSServer::kUnreachable;
            co_return;
        }
        std::unique_ptr<Engine::PingProbe> probe = Engine::Ping::Start(*address);
        float waited = 0.0f;
        for (;;) {
            co_await Engine::EndOfFrame();
            if (probe->Poll()) break;
            // Each rendered frame counts as one fixed step, whatever it lasted.
            waited += Engine::Time::FixedDeltaTime();
            if (waited >= kPingWait) {
                Engine::Log::Info("Wait ping {0}", waited);
                server.Ping = WSServer::kUnreachable;
                co_return;
            }
        }
        // A finished probe with a time below 1 ms does not count as a measurement and leads to
        // another round. Accepting a 0 would sort that server ahead of all those with a real ping.
        if (probe->Time() >= 1) {
            server.Ping = probe->Time();
            co_return;
        }
        if (repeats == WSServer::kMaxPingRepeats) {
            server.Ping = WSServer::kUnreachable;
            co_return;
        }
        Engine::Log::Info("ReGetPing");
    }
}

// Reads one version part as a number. The whole part must be digits, with an optional minus sign:
// "12" gives 12, while "5b", an empty part and a number too large for 32 bits give 0. An index
// past the end also gives 0, which makes "1.2" equal to "1.2.0".
std::int32_t VersionPart(const std::vector<std::string>& parts, std::size_t index) {
    if (index >= parts.size()) return 0;
    const std::string& text = parts[index];
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Cuts at each dot and keeps empty pieces, so the result has at least one element: "1.2.3" gives
// three parts, "1." gives "1" and an empty part, and an empty text gives one empty part.
std::vector<std::string> SplitVersion(const std::string& version) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot; (dot = version.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(version.substr(start, dot - start));
    parts.push_back(version.substr(start));
    return parts;
}

}  // namespace

void from_json(const Engine::Json& j, DTOServerInfo& server) {
    Vexor::Utilities::JsonForm::ReadInto(j, server, Vexor::Utilities::JsonForm::ReadPolicy::KeepDefault, "a server");
}

bool WSServer::ListServer(Engine::Component& host, std::function<void(const std::vector<DTOServerInfo>&)> success, WSFail onFailed) {
    // GetPings takes its receiver from this shared member when the measuring ends, long after this
    // call has returned, so it is stored before the request goes out.
    onSuccess = std::move(success);
    // The reply may come after the host is destroyed. The lambda therefore carries this handle
    // instead of a plain reference and asks it for the component again when the reply is there.
    const Engine::Ref<Engine::Component> hostRef(host);
    return WSFacade::Send<JArray>(
        "getServer", std::nullopt,
        [hostRef](const JArray& reply) {
            std::vector<DTOServerInfo> servers;
            const WSConnection* connection = WSConnection::Instance();
            const bool dev = connection && connection->IsDevServer();
            for (const Engine::Json& element : reply.value) {
                DTOServerInfo server = element.get<DTOServerInfo>();
                // Keeps a row when exactly one of the two is true: on a development backend (dev =
                // true) a "live" row is dropped and others stay; otherwise only "live" rows stay.
                // Without a connection dev is false, so the live servers are listed.
                if ((server.env == "live") != dev) servers.push_back(std::move(server));
            }
            Engine::Log::Info("Begin get PING");
            Engine::Component* owner = hostRef.Get();
            if (!owner) {
                Engine::Log::Warning("[WS-Server] the server list's host is gone; nothing is measured");
                return;
            }
            owner->StartRoutine(GetPings(std::move(servers)));
        },
        std::move(onFailed));
}

// The list is taken by value so that it lives in the routine's frame, where the references given
// to MeasureServer stay valid between frames. Servers are measured one at a time, so the waiting
// times add up.
Engine::Routine WSServer::GetPings(std::vector<DTOServerInfo> servers) {
    for (DTOServerInfo& server : servers) co_await MeasureServer(server);
    // Unreachable servers stay in the list and sort by their 2000: pings of 80, 2000 and 35 become
    // 35, 80, 2000. The stable sort leaves servers with equal pings in the order the backend sent
    // them.
    std::stable_sort(servers.begin(), servers.end(), [](const DTOServerInfo& a, const DTOServerInfo& b) { return a.Ping < b.Ping; });
    Engine::Log::Info("Get ping success");
    if (onSuccess) {
        // Calls a copy, because the receiver may call ListServer again, which would replace the
        // stored function while it is still running.
        const auto receiver = onSuccess;
        receiver(servers);
    }
}

void WSServer::GetTimeServer(std::function<void(std::int64_t)> OnSuccess, WSFail OnFail) {
    WSFacade::Send<JObject>(
        "getTimeServer", std::nullopt,
        [OnSuccess = std::move(OnSuccess)](const JObject& reply) {
            const std::int64_t time = JsonFields::Long(reply.value, "time");
            if (OnSuccess) OnSuccess(time);
        },
        std::move(OnFail));
}

void WSTimeServer::Ask(OnSeconds onSuccess, OnError onFail) { WSServer::GetTimeServer(std::move(onSuccess), std::move(onFail)); }

void WSServer::GetConfigs(WSDone OnSuccess, std::function<void()> OnFail) {
    WSFacade::Send<JArray>(
        "getConfigs", std::nullopt,
        [OnSuccess = std::move(OnSuccess)](const JArray& reply) {
            // When two rows share an id, the later one wins. A setting whose row is absent from
            // the reply keeps its present value.
            for (const Engine::Json& row : reply.value) ApplyConfigRow(row);
            Engine::Log::Info("Get config done!");
            if (OnSuccess) OnSuccess();
        },
        [OnFail = std::move(OnFail)](int) {
            if (OnFail) OnFail();
        });
}

// The "db_id" selects which settings a row fills. A row with an id not listed here is ignored, so
// the backend can send further rows without disturbing these.
void WSServer::ApplyConfigRow(const Engine::Json& row) {
    const std::string id = JsonFields::Text(row, "db_id");
    if (id == "appsflyerTracking") {
        EnableAppsflyerTracking = JsonFields::Bool(row, "enable");
    } else if (id == "pivraTracking") {
        EnablePivraTracking = JsonFields::Bool(row, "enable");
    } else if (id == "version") {
        MinVersion = JsonFields::Text(row, "min");
        MaxVersion = JsonFields::Text(row, "max");
    } else if (id == "gc") {
        EnableGC = JsonFields::Bool(row, "enable");
    } else if (id == "maintenance") {
        // The maintenance values are all read into locals before any is stored. If reading one
        // throws, the previous maintenance settings remain together instead of being mixed with
        // new ones.
        const bool enable = JsonFields::Bool(row, "enable");
        const bool dev = JsonFields::Bool(row, "dev");
        const bool live = JsonFields::Bool(row, "live");
        Text message = JsonFields::Text(row, "message");
        std::optional<DTOTimestamp> begin, end;
        if (JsonFields::Has(row, "time-begin")) begin = JsonFields::At(row, "time-begin").get<DTOTimestamp>();
        if (JsonFields::Has(row, "time-end")) end = JsonFields::At(row, "time-end").get<DTOTimestamp>();
        // Only a warning: the row is still applied. The missing time is stored as nullopt, which
        // also clears a time left from an earlier fetch.
        if (enable && (!begin || !end)) Engine::Log::Warning("[WS-Server] the maintenance row has no \"time-begin\" or \"time-end\"");
        std::string version = JsonFields::Text(row, "version");
        EnableMaintenance = enable;
        IsMaintenanceDev = dev;
        IsMaintenanceLive = live;
        MaintenanceMessage = std::move(message);
        MaintenanceBegin = begin;
        MaintenanceEnd = end;
        MainternanceVersion = std::move(version);
    }
}

// The first differing part decides: "1.9.0" is below "1.10.0" because 9 < 10, although a text
// comparison would order them the other way. Equal versions are not below, and a fourth part is
// never looked at.
bool WSServer::IsBelow(const std::string& appVersion, const std::string& configured) {
    if (configured.empty()) return false;
    const std::vector<std::string> want = SplitVersion(configured);
    const std::vector<std::string> have = SplitVersion(appVersion);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t a = VersionPart(have, i), c = VersionPart(want, i);
        if (a != c) return a < c;
    }
    return false;
}

bool WSServer::CheckForceUpdate() { return IsBelow(Engine::Application::Version(), MinVersion); }

bool WSServer::HaveUpdateVersion() { return IsBelow(Engine::Application::Version(), MaxVersion); }

}  // namespace Vexor::Drivora2
