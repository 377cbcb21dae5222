/*
 * Reads a daytime reply over TCP, parses it and hands the result to the shared clock base.
 * InitializeTime only starts the read; its response handler does the rest, and the base changes
 * only when both the transfer and the parse succeed.
 */
#include "app/time/TimeManager.h"

#include <string>

#include "app/time/TimeSourceClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/web/TcpClient.h"

using Vexor::Drivora2::TimeSourceClock;

namespace {

/// Reads `count` digits at `pos`.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        // Each digit moves the earlier ones up a place: "24" goes from 0 to 2 to 24.
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

bool TimeManager::IsRequesting() { return reading && !reading->IsDone(); }

std::optional<Engine::DateTime> TimeManager::ParseReply(std::string_view reply) {
    constexpr std::size_t kStart = 7, kLength = 17;  // "yy-MM-dd HH:mm:ss"
    // At least 24 characters are needed, which keeps the fixed indexes below inside the view;
    // Digits itself checks no bounds.
    if (reply.size() < kStart + kLength) return std::nullopt;
    const std::string_view t = reply.substr(kStart, kLength);
    int year, month, day, hour, minute, second;
    if (!Digits(t, 0, 2, year) || t[2] != '-' || !Digits(t, 3, 2, month) || t[5] != '-' || !Digits(t, 6, 2, day) || t[8] != ' ' ||
        !Digits(t, 9, 2, hour) || t[11] != ':' || !Digits(t, 12, 2, minute) || t[14] != ':' || !Digits(t, 15, 2, second))
        return std::nullopt;
    // "24-03-09 14:05:30" becomes 9 March 2024, 14:05:30, while year 75 becomes 1975. Only digits
    // and separators have been checked so far, so a month of 13 gets this far and is left to
    // TryCreate.
    return Engine::DateTime::TryCreate(year < 50 ? 2000 + year : 1900 + year, month, day, hour, minute, second, 0,
                                       Engine::DateTimeKind::Utc);
}

void TimeManager::InitializeTime() {
    if (IsRequesting()) return;
    Engine::TcpRequest request;
    request.host = Engine::Settings::GetString("daytime_host");
    request.port = static_cast<int>(Engine::Settings::GetInt("daytime_port", kDefaultPort));
    request.timeoutSeconds = kReadLimit;
    request.maxBytes = 4096;
    reading = Engine::TcpClient::ReadToEnd(std::move(request), [](const Engine::TcpResponse& response) {
        if (response.Failed()) {
            Engine::Log::Error("Get Utc Time Async Error: {0}", response.error);
            return;
        }
        const std::optional<Engine::DateTime> time = ParseReply(response.bytes);
        if (!time) {
            Engine::Log::Error("Get Utc Time Async Error: no date and time at characters 7 to 23 of the reply \"{0}\"", response.bytes);
            return;
        }
        // The base is taken before the log line, because UtcNow there already reads it.
        TakeBase(*time);
        Engine::Log::Info("[Global][TimeManager]Get Time Success.{0}-------{1}",
                          TimeSourceClock::MinutesSecondsHundredths(Engine::DateTime::Now()),
                          TimeSourceClock::HoursMinutesSeconds(UtcNow()));
    });
}

void TimeManager::ResetForTests() {
    reading.reset();
    Forget();
}
