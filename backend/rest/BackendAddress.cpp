/*
 * Maps a backend's name to a ServerType and a ServerType to its base address, which is read from
 * the settings on each call, so a changed setting counts from the next call on.
 */
#include "backend/rest/BackendAddress.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace Vexor::Drivora2 {
namespace {

const char* NameOf(ServerType type) {
    switch (type) {
        case ServerType::Live: return "live";
        case ServerType::LocalHost: return "localhost";
        // Dev leaves the switch for the return below, so a number cast to ServerType that matches
        // no enumerator is also named "dev".
        case ServerType::Dev: break;
    }
    return "dev";
}

}  // namespace

// Names match exactly, so "Live" is unknown: it logs the warning and gives the fallback.
ServerType ServerTypeNamed(const std::string& name, ServerType fallback, const std::string& source) {
    if (name == "live") return ServerType::Live;
    if (name == "dev") return ServerType::Dev;
    if (name == "localhost") return ServerType::LocalHost;
    if (!name.empty()) Engine::Log::Warning("[Backend] unknown {0} \"{1}\"; using {2}", source, name, NameOf(fallback));
    return fallback;
}

std::string BackendAddress(ServerType type) {
    switch (type) {
        case ServerType::Live: return Engine::Settings::GetString("host_api", LocalBackendAddress);
        case ServerType::LocalHost: return Engine::Settings::GetString("host_api_local", LocalBackendAddress);
        case ServerType::Dev: break;
    }
    return Engine::Settings::GetString("host_api_dev", LocalBackendAddress);
}

}  // namespace Vexor::Drivora2
