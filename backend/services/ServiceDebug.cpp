/*
 * Copies each message into an owned string and writes it at the ordinary log level, with LogError
 * adding red colour tags.
 */
#include "backend/services/ServiceDebug.h"

#include <string>

#include "engine/platform/Log.h"

namespace Services {

void ServiceDebug::Log(std::string_view message) { Engine::Log::Write(Engine::LogLevel::Log, std::string(message)); }

void ServiceDebug::LogError(std::string_view message) {
    Engine::Log::Write(Engine::LogLevel::Log, "<color=red>" + std::string(message) + "</color>");
}

}  // namespace Services
