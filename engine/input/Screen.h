#pragma once
// The screen the game draws on.

namespace Engine {

/// Screen size and density; set by the window (or tests), read by the UI. Loop::Reset restores the defaults.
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
    /// Restores the defaults.
    static void Reset();
};

}  // namespace Engine
