#pragma once
// Frames: the screens of the game's layers, shown, hidden, paused and resumed by their layer.
#include <functional>
#include <string>

#include "engine/objects/Objects.h"
#include "engine/ui/Event.h"

namespace Vexor::Lib::UI {

class Frame;
class HUD;

/// Raised by a frame with itself as the argument.
using FrameEvent = Engine::Event<Frame&>;
/// A callback run when a frame's show, hide, pause or resume has finished.
using FrameCallback = std::function<void()>;

/// One screen on a layer. Its state flags raise their events every time they are written.
class Frame : public Engine::Component {
public:
    /// Raised whenever the frame is marked open, closed, paused or resumed.
    FrameEvent& OnShowed() { return onShowed; }
    FrameEvent& OnHidden() { return onHidden; }
    FrameEvent& OnPaused() { return onPaused; }
    FrameEvent& OnResumed() { return onResumed; }

    /// The layer that initialised the frame, or nullptr.
    HUD* Hud() const;
    void SetHud(HUD* value);
    bool Initialized() const { return initialized; }
    void SetInitialized(bool value) { initialized = value; }
    /// Whether the frame is open; writing raises onShowed or onHidden, also when unchanged.
    bool Showed() const { return showed; }
    void SetShowed(bool value);
    /// Whether the frame is paused under another; writing raises onPaused or onResumed.
    bool Paused() const { return paused; }
    void SetPaused(bool value);

    /// Binds the frame to its layer once; later calls change nothing.
    Frame& Initialize(HUD* hud);
    /// Marks the frame open (and not paused), then runs OnShow.
    Frame& Show(FrameCallback onCompleted = {}, bool instant = false);
    /// Marks the frame closed, then runs OnHide.
    Frame& Hide(FrameCallback onCompleted = {}, bool instant = false);
    /// Pauses an unpaused frame, then runs OnPause; nothing (no callback) when already paused.
    Frame& Pause(FrameCallback onCompleted = {}, bool instant = false);
    /// Resumes a paused frame, then runs OnResume; nothing (no callback) when not paused.
    Frame& Resume(FrameCallback onCompleted = {}, bool instant = false);

    /// Closes the frame the way the back button does.
    virtual Frame& Back();
    /// One-time set-up, run by Initialize.
    virtual void OnInitialize(HUD* hud) {}
    /// Shows the frame's object, then runs onCompleted.
    virtual void OnShow(FrameCallback onCompleted, bool instant);
    /// Hides the frame's object, then runs onCompleted.
    virtual void OnHide(FrameCallback onCompleted, bool instant);
    /// Runs onCompleted.
    virtual void OnPause(FrameCallback onCompleted, bool instant);
    /// Runs onCompleted.
    virtual void OnResume(FrameCallback onCompleted, bool instant);
    /// "Frame-Class".
    virtual std::string GetCurrentNameFrame() const { return "Frame-Class"; }
    /// The name recorded with SetPreviousNameFrame, or "null" when there is none.
    virtual std::string GetPreviousNameFrame() const;
    /// Records a free name a caller wants to find again.
    Frame& SetPreviousNameFrame(std::string name);

protected:
    /// Runs the callback when there is one.
    static void Run(const FrameCallback& callback) {
        if (callback) callback();
    }

private:
    FrameEvent onShowed;
    FrameEvent onHidden;
    FrameEvent onPaused;
    FrameEvent onResumed;
    bool initialized = false;
    bool showed = false;
    bool paused = false;
    Engine::Ref<HUD> hud;
    std::string namePreviousFrame;
};

}  // namespace Vexor::Lib::UI
