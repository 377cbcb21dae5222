#pragma once
// The service components' two log operations.
#include <string_view>

namespace Services {

/// Logging of the service components.
class ServiceDebug {
public:
    /// Writes the message to the log.
    static void Log(std::string_view message);
    /// Writes the message in red, as an ordinary log line.
    static void LogError(std::string_view message);
};

}  // namespace Services
