#pragma once
// Frames with tweened show, hide, pause and resume, and the base of full-screen panels.
#include "core/ui/Frame.h"
#include "core/ui/TwynAnimation.h"

namespace Vexor::Lib::UI {

/// A frame that plays a transition group when it is shown, hidden, paused and resumed; a
/// missing group, or `instant`, skips the animation.
class TwynFrame : public Frame {
public:
    Engine::Ref<TwynAnimation> showAnimation;
    Engine::Ref<TwynAnimation> hideAnimation;
    Engine::Ref<TwynAnimation> pauseAnimation;
    Engine::Ref<TwynAnimation> resumeAnimation;

    void OnInitialize(HUD* hud) override {}
    /// Resets the hide and pause groups, activates the object, plays the show group.
    void OnShow(FrameCallback onCompleted, bool instant) override;
    /// Resets the show and resume groups, plays the hide group, then deactivates the object.
    void OnHide(FrameCallback onCompleted, bool instant) override;
    /// Resets the show and resume groups, plays the pause group; the object stays active.
    void OnPause(FrameCallback onCompleted, bool instant) override;
    /// Resets the hide and pause groups, plays the resume group.
    void OnResume(FrameCallback onCompleted, bool instant) override;
    /// Change nothing; return the frame.
    virtual TwynFrame& SetAnimShow(bool type) { return *this; }
    virtual TwynFrame& SetAnimHide(bool type) { return *this; }
    /// Does nothing.
    void InitializeAnimation() {}

private:
    /// Plays `group` with the callback, or runs the callback at once.
    static void PlayOrRun(TwynAnimation* group, FrameCallback onCompleted, bool instant);
};

/// The base of full-screen panels.
class BasePanel : public TwynFrame {};

}  // namespace Vexor::Lib::UI
