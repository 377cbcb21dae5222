/*
 * Averages the frame time over 31 updates, then restarts the counter and the stopwatch together
 * for the next window.
 */
#include "app/screens/FPSLog.h"

#include <chrono>
#include <limits>

#include "engine/platform/Format.h"

namespace Vexor::Drivora2 {

void FPSLog::Start() {
    text = GetComponent<Engine::Text>();
    started = wallTime.now();
}

void FPSLog::Update() {
    if (FrameCount++ != 30) return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(wallTime.now() - started).count();
    // Whole-number division: 520 ms gives 16 and a rate of 62.5, while under 31 ms gives 0, which
    // the next line must not divide by.
    const long long frameTime = elapsed / 31;
    const float rate = frameTime > 0 ? 1000.0f / static_cast<float>(frameTime) : std::numeric_limits<float>::infinity();
    if (text) text->SetText(Engine::Format("FrameTime = {0}\nFPS = {1}", frameTime, rate));
    FrameCount = 0;
    started = wallTime.now();
}

}  // namespace Vexor::Drivora2
