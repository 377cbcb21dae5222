#pragma once
// Render settings of the pipeline and the display.
namespace Engine {

/// Render scale, HDR and vertical sync. The headless build draws nothing, so these are held for
/// the code that reads them; the frame rate aimed at is Application::TargetFrameRate.
class GraphicsSettings {
public:
    /// Scale of the render target against the screen (1 by default).
    static float RenderScale();
    /// Sets the render scale, kept within 0.1 to 2.
    static void SetRenderScale(float scale);
    /// True when the pipeline renders in high dynamic range (true by default).
    static bool Hdr();
    /// Switches HDR.
    static void SetHdr(bool on);
    /// Vertical blanks waited per frame: 0 off (the default), 1 to 4.
    static int VSyncCount();
    /// Sets the vertical sync count, kept within 0 to 4.
    static void SetVSyncCount(int count);
    /// Restores the defaults.
    static void Reset();
};

}  // namespace Engine
