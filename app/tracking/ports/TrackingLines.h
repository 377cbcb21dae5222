#pragma once
// Where the tracking facade's human-readable lines go: the backend's log once the game installs
// it; until then the stand-in writes them to the engine log.
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

/// The receiver of the tracking lines.
class ITrackingLines {
public:
    virtual ~ITrackingLines() = default;
    /// Writes one line. Stand-in: the engine log, at the info level.
    virtual void Write(const std::string& line) { Engine::Log::Info("{0}", line); }

    /// Installs the receiver (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ITrackingLines> lines) { InstalledSlot<ITrackingLines>::Install(std::move(lines)); }
    /// The installed receiver, else the stand-in.
    static ITrackingLines& Current() { return InstalledSlot<ITrackingLines>::Current(); }
};

}  // namespace Vexor::Drivora2
