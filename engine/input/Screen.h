#pragma once
// The screen the game draws on.

namespace Engine {

/// Values of the screen's sleep time-out besides a number of seconds.
struct SleepTimeout {
    /// The screen never dims or sleeps.
    static constexpr int NeverSleep = -1;
    /// The device's own setting decides.
    static constexpr int SystemSetting = -2;
};

/// Screen size, density and sleep time-out; set by the window (or tests), read by the UI.
/// Loop::Reset restores the defaults.
class Screen {
public:
    /// Width in pixels (default 1920).
    static int Width();
    /// Height in pixels (default 1080).
    static int Height();
    /// Pixels per inch (default 160).
    static float Dpi();
    /// Width divided by height.
    static float Aspect();
    /// Sets the size; values below 1 become 1.
    static void SetResolution(int width, int height);
    /// Sets the density.
    static void SetDpi(float dpi);
    /// Seconds without input before the screen dims, or a SleepTimeout value (default SystemSetting).
    static int SleepTimeout();
    /// Sets the sleep time-out.
    static void SetSleepTimeout(int timeout);
    /// Restores the defaults.
    static void Reset();
};

}  // namespace Engine
