#pragma once
// A small component that writes the frame time and frame rate into a text.
#include "engine/objects/Objects.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"

namespace Vexor::Drivora2 {

/// Every 31st frame writes "FrameTime = {0}\nFPS = {1}" into the text of its object: the whole
/// milliseconds of those 31 frames divided by 31, and 1000 divided by that frame time.
class FPSLog : public Engine::Component {
public:
    /// The stopwatch's clock (the steady clock; tests set another).
    Engine::WallTime wallTime = Engine::WallTime::System();
    /// The text on the same object, taken when the component starts.
    Engine::Ref<Engine::Text> text;
    /// Frames counted since the last line.
    int FrameCount = 0;

    void Start() override;
    void Update() override;

private:
    Engine::WallTime::Steady::time_point started;
};

}  // namespace Vexor::Drivora2
