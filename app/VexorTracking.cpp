/*
 * Records tracking events in memory and logs their names, while plain lines go to a replaceable
 * sink, or to the log when none is set.
 */
#include "app/VexorTracking.h"

#include "engine/platform/Log.h"

namespace {
VexorTracking::LineSink& Sink() {
    // Built on first use, so a sink can be set even during static initialisation.
    static VexorTracking::LineSink sink;
    return sink;
}
}  // namespace

void VexorTracking::SetLineSink(LineSink sink) { Sink() = std::move(sink); }

void VexorTracking::WriteLine(const std::string& line) {
    if (Sink()) Sink()(line);
    else Engine::Log::Info("{0}", line);
}

void VexorTracking::LogEvent(const std::string& eventName, std::vector<std::pair<std::string, std::string>> parameters) {
    Engine::Log::Info("[Tracking] {0}", eventName);
    recorded.push_back({eventName, std::move(parameters)});
}

void VexorTracking::LogDownloadAsset() { LogEvent("success_download_asset"); }

void VexorTracking::LogFallDownloadAsset() { LogEvent("fall_download_asset"); }
