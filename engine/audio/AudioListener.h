#pragma once
// The listener: what the player hears through.

namespace Engine {

/// The one listener; its volume scales everything heard.
class AudioListener {
public:
    /// 0 to 1; 1 at start-up.
    static float Volume();
    /// Clamped to 0..1; a value that is not a number leaves it as it was.
    static void SetVolume(float value);
};

}  // namespace Engine
