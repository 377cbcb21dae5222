#pragma once
// The in-game log console: shown or hidden as a whole with its object.
#include <memory>

#include "engine/objects/Component.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

/// Records the log while its object is active.
class LogConsole : public Engine::Component {
public:
    /// The lines recorded since the console was last shown, or nullptr while hidden.
    const Engine::LogCapture* Lines() const { return capture.get(); }

    void OnEnable() override { capture = std::make_unique<Engine::LogCapture>(); }
    void OnDisable() override { capture.reset(); }

private:
    std::unique_ptr<Engine::LogCapture> capture;
};

}  // namespace Vexor::Drivora2
