/*
 * Keeps a UTC base time paired with the real-time counter reading taken alongside it, and derives
 * the current time from the two. Awake fills the pair from the device clock, so GetCurrentDateTime
 * has a base before any request. Init starts a routine that waits for the web service and replaces
 * the pair on a usable answer. A failed request leaves both values untouched, and the clock keeps
 * running on its earlier base.
 */
#include "app/time/WorldTimeAPI.h"

#include <memory>
#include <regex>

#include "app/time/TimeSourceClock.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/web/HttpClient.h"

using Vexor::Drivora2::TimeSourceClock;

std::string WorldTimeAPI::API_URL() { return Engine::Settings::GetString("world_time_url"); }

void WorldTimeAPI::Awake() {
    _currentDateTime = Engine::DateTime::UtcNow();
    realtimeSinceStartupDelta = TimeSourceClock::Counter();
    if (instance && instance.Id() != Id()) {
        Engine::DestroyNow(GetGameObject());
        return;
    }
    instance = this;
    GetGameObject().SetParent(nullptr);
    Engine::Scenes::KeepAcrossLoads(GetGameObject());
}

void WorldTimeAPI::OnDestroy() {
    // A duplicate destroyed from Awake also ends up here; the id check keeps it from clearing the
    // surviving instance.
    if (instance.Id() == Id()) instance.Reset();
}

Engine::DateTime WorldTimeAPI::GetCurrentDateTime() const { return TimeSourceClock::Advanced(_currentDateTime, realtimeSinceStartupDelta); }

void WorldTimeAPI::Init() {
    if (IsRequesting()) return;
    request = StartRoutine(GetRealDateTimeFromAPI());
}

// Reads "2024-03-05T07:08:09.12+00:00" as 2024-03-05 07:08:09 UTC. The date must open the text,
// while the time is the first match anywhere. The patterns admit just two or four digits per
// group, so std::stoi cannot throw; ranges such as month 13 are left to TryCreate.
std::optional<Engine::DateTime> WorldTimeAPI::ParseUtcDateTime(std::string_view utcDateTime) {
    static const std::regex date(R"(^(\d{4})-(\d{2})-(\d{2}))");
    static const std::regex time(R"((\d{2}):(\d{2}):(\d{2}))");
    std::match_results<std::string_view::const_iterator> d, t;
    if (!std::regex_search(utcDateTime.begin(), utcDateTime.end(), d, date) ||
        !std::regex_search(utcDateTime.begin(), utcDateTime.end(), t, time))
        return std::nullopt;
    const auto number = [](const auto& match) { return std::stoi(match.str()); };
    return Engine::DateTime::TryCreate(number(d[1]), number(d[2]), number(d[3]), number(t[1]), number(t[2]), number(t[3]), 0,
                                       Engine::DateTimeKind::Utc);
}

Engine::Routine WorldTimeAPI::GetRealDateTimeFromAPI() {
    Engine::HttpRequest get;
    get.url = API_URL();
    get.timeoutSeconds = kRequestLimit;
    // Held by the routine: stopping it, or destroying this component, abandons the request.
    const std::shared_ptr<Engine::HttpTransfer> transfer = Engine::HttpClient::Send(std::move(get));
    // The predicate can hold a plain pointer because the shared pointer in this routine's frame
    // outlives the wait.
    const Engine::HttpTransfer* pending = transfer.get();
    const auto done = [pending] { return pending->IsDone(); };
    co_await Engine::WaitUntil(done);

    const Engine::HttpResponse& response = transfer->Response();
    if (response.IsTransportError() || response.status < 200 || response.status > 299) {
        const bool connection = response.IsTransportError();
        Engine::Log::Error("Error: {0}\n Result: {1}",
                           connection ? response.transportError : Engine::Format("HTTP/1.1 {0}", response.status),
                           connection ? "ConnectionError" : "ProtocolError");
        co_return;
    }
    std::optional<Engine::DateTime> answered;
    if (const std::optional<Engine::Json> reply = Engine::ParseJson(response.body, "the world-time answer"))
        answered = ParseUtcDateTime(Engine::JsonGet<std::string>(*reply, "utc_datetime", ""));
    if (!answered) {
        Engine::Log::Error("[Global][WorldTimeAPI] no date and time in the answer: {0}", Engine::Log::Excerpt(response.body));
        co_return;
    }
    // Base and counter must change together: a new base with the old counter would add the time
    // already elapsed a second time.
    _currentDateTime = *answered;
    realtimeSinceStartupDelta = TimeSourceClock::Counter();
    IsTimeLodaed = true;
    Engine::Log::Info("[Global][WorldTimeAPI]Get Time Success.{0}-------{1}",
                      TimeSourceClock::MinutesSecondsHundredths(Engine::DateTime::Now()),
                      TimeSourceClock::HoursMinutesSeconds(GetCurrentDateTime()));
}
