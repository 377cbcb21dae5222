#pragma once
// The frame loop: the one loop of a program.
#include <functional>

#include "engine/platform/Signal.h"
#include "engine/time/Clock.h"

namespace Engine {

/// An area above the kernel that runs with the fixed steps (physics), installed into the loop.
struct FixedStepper {
    virtual ~FixedStepper() = default;
    /// Runs in every fixed step after the FixedUpdate hooks, before the routines waiting for a fixed step.
    virtual void FixedStep() = 0;
    /// Runs first in every Reset, while the objects still exist.
    virtual void Reset() = 0;
};

/// Runs frames: starts, fixed steps, updates, delayed calls, routines, scene loads,
/// late updates, end-of-frame routines, then the end-of-frame destroys.
class Loop {
public:
    /// Runs one frame that lasted `realSeconds`.
    static void Frame(double realSeconds);
    /// Runs frames on `clock` until a quit is requested (or `maxFrames` ran, when positive),
    /// then shuts down; returns the requested exit code.
    static int Run(Clock& clock, long long maxFrames = -1);
    /// Test helpers: run `frames` frames of `frameSeconds` each / frames until `seconds` have passed.
    static void Advance(int frames, double frameSeconds = 1.0 / 60.0);
    static void AdvanceSeconds(double seconds, double frameSeconds = 1.0 / 60.0);
    /// Installs the fixed-step stepper (nullptr: none, the default); it is kept across resets.
    static void SetFixedStepper(FixedStepper* stepper);

    /// Application hooks, sent to every awake component of the loaded and kept scenes.
    static void SendFocus(bool hasFocus);
    static void SendPause(bool paused);
    static void SendQuit();
    /// Adds work run every frame after late updates (rendering, network pumps), in the order
    /// added; returns an id. A hook added during the hooks first runs on the next frame; one
    /// removed during them does not run again.
    static SignalKey AddFrameHook(std::function<void()> hook);
    static void RemoveFrameHook(SignalKey id);
    /// Whether the hook is installed (a Reset drops every hook).
    static bool HasFrameHook(SignalKey id);
    /// Adds work run at the end of every Reset, for areas above the kernel that keep state of
    /// their own (input, UI); these hooks are kept across resets.
    static void AddResetHook(std::function<void()> hook);

    /// Sends the quit hook, then destroys every object.
    static void Shutdown();
    /// Returns the whole engine to its start-up state: objects, scenes, templates, routines,
    /// delayed calls and time (registrations of scenes and templates stay).
    static void Reset();
};

}  // namespace Engine
