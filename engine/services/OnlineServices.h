#pragma once
// The engine's online services (set-up by environment) and the analytics consent query. No
// service is reached yet: each call is a task that succeeds one frame after it starts.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// An asynchronous service call; its result is known one frame or more after it starts.
class ServiceTask {
public:
    /// True once the call has ended, well or badly.
    bool IsCompleted() const { return completed; }
    /// True when the call ended with an error.
    bool IsFaulted() const { return !error.empty(); }
    /// The error, empty when none.
    const std::string& Error() const { return error; }

private:
    friend class ServiceTasks;
    bool completed = false;
    std::string error;
};

/// Whether the online services are ready.
enum class ServicesState { Uninitialized, Initializing, Initialized };

/// The engine's online services.
class OnlineServices {
public:
    /// Sets the services up for an environment ("" is the default options); the task ends next frame.
    static std::shared_ptr<const ServiceTask> Initialize(const std::string& environmentName = {});
    /// The services' state.
    static ServicesState State();
    /// The environment of every Initialize so far, oldest first.
    static const std::vector<std::string>& Initializations();
    /// Back to never initialised (tests).
    static void ResetForTests();
};

/// The engine's analytics service.
class AnalyticsService {
public:
    /// Asks which data-collection consents the player must give; the task ends next frame and
    /// names none.
    static std::shared_ptr<const ServiceTask> CheckForRequiredConsents();
};

}  // namespace Engine
