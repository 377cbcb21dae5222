/*
 * Holds the process-wide screen settings behind static accessors. Each access goes through State,
 * which first makes sure the shared input hooks are registered, so a loop reset also restores the
 * defaults here.
 */
#include "engine/input/Screen.h"

#include <algorithm>

#include "engine/input/InputHooks.h"

namespace Engine {
namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 160.0f;
    int sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenState screenState;
ScreenState& State() {
    detail::EnsureInputHooks();
    return screenState;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
float Screen::Aspect() { return static_cast<float>(State().width) / static_cast<float>(State().height); }
void Screen::SetResolution(int width, int height) {
    // The minimum of 1 also keeps Aspect from dividing by zero.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}
void Screen::SetDpi(float dpi) { State().dpi = dpi; }
int Screen::SleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { State().sleepTimeout = timeout; }
void Screen::Reset() { State() = ScreenState{}; }

}  // namespace Engine
