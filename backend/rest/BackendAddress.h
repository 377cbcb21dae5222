#pragma once
// Which backend a program talks to, and that backend's base address, for the game and the room server.
#include <cstdint>
#include <string>

namespace Vexor::Drivora2 {

/// Which backend the connection uses.
enum class ServerType : std::int32_t { LocalHost = 0, Live = 1, Dev = 2 };

/// The base address of a backend on this machine: every address setting that is missing falls back to it.
inline constexpr const char* LocalBackendAddress = "http://localhost:8080";

/// The backend a name gives: "live", "dev" or "localhost"; `fallback` for an empty name, and for
/// any other name with a logged warning naming `source` (the setting or option it came from).
ServerType ServerTypeNamed(const std::string& name, ServerType fallback, const std::string& source);

/// The base address of the backend `type`: the setting "host_api" (Live), "host_api_dev" (Dev) or
/// "host_api_local" (LocalHost), each LocalBackendAddress when unset.
std::string BackendAddress(ServerType type);

}  // namespace Vexor::Drivora2
