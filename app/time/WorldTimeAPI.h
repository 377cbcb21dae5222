#pragma once
// The game clock's second source, a world-time web service, and its fallback, the device clock
// read once when the clock object is made.
#include <optional>
#include <string>
#include <string_view>

#include "engine/objects/Objects.h"
#include "engine/platform/DateTime.h"

/// The world-time clock, placed in the boot scene. The first copy to wake becomes the instance,
/// moves to the top of the hierarchy and is kept across scene loads; a later copy removes its
/// object at once. Until the service answers, its time is the device's UTC time taken when the
/// component was made, advanced by the real-time counter.
class WorldTimeAPI : public Engine::Component {
public:
    /// Real time the request may take (s).
    static constexpr double kRequestLimit = 10.0;

    /// The service has answered.
    bool IsTimeLodaed = false;
    /// Base time (UTC): the device's time at creation, then the service's answer.
    Engine::DateTime _currentDateTime;
    /// Real-time counter when the base was taken (s).
    double realtimeSinceStartupDelta = 0.0;

    /// The live instance, or nullptr.
    static WorldTimeAPI* Instance() { return instance.Get(); }
    /// The service's address: the setting world_time_url (an HTTP or HTTPS address).
    static std::string API_URL();
    /// The base advanced by the real seconds since it was taken.
    Engine::DateTime GetCurrentDateTime() const;
    /// Asks the service in a routine of this component, unless a request is running.
    void Init();
    /// True while a request runs.
    bool IsRequesting() const { return request.IsRunning(); }
    /// The date and time of an answer's "utc_datetime" (fractions and offset dropped), or
    /// nullopt when the text holds no valid "yyyy-MM-dd" at its start or no "HH:mm:ss".
    static std::optional<Engine::DateTime> ParseUtcDateTime(std::string_view utcDateTime);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine GetRealDateTimeFromAPI();
    static inline Engine::Ref<WorldTimeAPI> instance;
    Engine::RoutineHandle request;
};
