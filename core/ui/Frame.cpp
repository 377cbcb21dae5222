/*
 * Implements the state changes of one screen. Show, Hide, Pause and Resume write the flag first,
 * which raises the event, and then call the overridable On... step with the callback. Listeners
 * such as the layer have therefore already reacted when that step runs.
 */
#include "core/ui/Frame.h"

#include <utility>

#include "core/ui/HUD.h"

namespace Vexor::Lib::UI {

HUD* Frame::Hud() const { return hud.Get(); }

void Frame::SetHud(HUD* value) { hud = Engine::Ref<HUD>(value); }

void Frame::SetShowed(bool value) {
    showed = value;
    (value ? onShowed : onHidden).Invoke(*this);
}

void Frame::SetPaused(bool value) {
    paused = value;
    (value ? onPaused : onResumed).Invoke(*this);
}

Frame& Frame::Initialize(HUD* layer) {
    if (initialized) return *this;
    SetHud(layer);
    // Set before the flags are written, so a listener that calls Initialize again returns at once.
    // The two writes below raise onHidden and onResumed even though nothing was open.
    initialized = true;
    SetShowed(false);
    SetPaused(false);
    OnInitialize(layer);
    return *this;
}

Frame& Frame::Show(FrameCallback onCompleted, bool instant) {
    SetShowed(true);
    SetPaused(false);
    OnShow(std::move(onCompleted), instant);
    return *this;
}

Frame& Frame::Hide(FrameCallback onCompleted, bool instant) {
    // Unlike Pause and Resume there is no check of the old state: hiding a closed frame raises
    // onHidden and runs OnHide again.
    SetShowed(false);
    OnHide(std::move(onCompleted), instant);
    return *this;
}

Frame& Frame::Pause(FrameCallback onCompleted, bool instant) {
    if (paused) return *this;
    SetPaused(true);
    OnPause(std::move(onCompleted), instant);
    return *this;
}

Frame& Frame::Resume(FrameCallback onCompleted, bool instant) {
    if (!paused) return *this;
    SetPaused(false);
    OnResume(std::move(onCompleted), instant);
    return *this;
}

// Does what Hide does without a callback; being virtual, it lets a screen answer the back button
// differently.
Frame& Frame::Back() {
    SetShowed(false);
    OnHide({}, false);
    return *this;
}

void Frame::OnShow(FrameCallback onCompleted, bool instant) {
    GetGameObject().SetActive(true);
    Run(onCompleted);
}

void Frame::OnHide(FrameCallback onCompleted, bool instant) {
    GetGameObject().SetActive(false);
    Run(onCompleted);
}

void Frame::OnPause(FrameCallback onCompleted, bool instant) { Run(onCompleted); }

void Frame::OnResume(FrameCallback onCompleted, bool instant) { Run(onCompleted); }

std::string Frame::GetPreviousNameFrame() const { return namePreviousFrame.empty() ? "null" : namePreviousFrame; }

Frame& Frame::SetPreviousNameFrame(std::string name) {
    namePreviousFrame = std::move(name);
    return *this;
}

}  // namespace Vexor::Lib::UI
