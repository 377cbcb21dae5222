/*
 * Fixes the order in which the engine's areas run within a frame and in which they are torn down.
 * Run repeats Frame until a quit or the frame limit and then calls Shutdown, while Advance feeds
 * Frame a constant duration. The hooks and the stepper live in statics here; Reset clears the
 * frame hooks but keeps the stepper and the reset hooks.
 */
#include "engine/objects/Loop.h"

#include <vector>

#include "engine/objects/Instantiate.h"
#include "engine/objects/Templates.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/time/Invoker.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

Signal<>& FrameHooks() {
    static Signal<> hooks;
    return hooks;
}

std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

template <typename F>
void ForEachAwakeComponent(F&& f) {
    // Handles are gathered before the first call because a hook may destroy objects or load
    // scenes; each is resolved again just before its turn, so a component destroyed meanwhile is
    // skipped.
    std::vector<Ref<Component>> targets;
    detail::ForEachObject(false, [&](GameObject& o) {
        for (Component* c : o.AllComponents()) targets.emplace_back(c);
        return false;
    });
    for (const auto& t : targets)
        if (Component* c = t.Get()) f(*c);
}

// Not owned: the stepper must stay alive until it is replaced or cleared through SetFixedStepper.
FixedStepper* fixedStepper = nullptr;

}  // namespace

void Loop::Frame(double realSeconds) {
    World& w = World::Get();
    const int steps = Time::BeginFrame(realSeconds);
    w.RunStarts();
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        w.RunFixedUpdate();
        if (fixedStepper) fixedStepper->FixedStep();
        Routines::RunAfterFixedStep();
    }
    Time::EndFixedSteps();
    // Starts run again so that components created during the fixed steps are started before their
    // first update.
    w.RunStarts();
    w.RunUpdate();
    Invoker::RunDue();
    Routines::RunAfterUpdate();
    Scenes::UpdateAsync();
    w.RunLateUpdate();
    FrameHooks().Raise();
    Routines::RunEndOfFrame();
    w.EndOfFrame();
    DataFiles::SyncPendingFolders();
}

int Loop::Run(Clock& clock, long long maxFrames) {
    for (long long frame = 0; !Application::QuitRequested() && (maxFrames <= 0 || frame < maxFrames); ++frame) Frame(clock.NextFrame());
    Shutdown();
    return Application::ExitCode();
}

void Loop::Advance(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) Frame(frameSeconds);
}

void Loop::AdvanceSeconds(double seconds, double frameSeconds) {
    // Rounds to the nearest count: 1.0 s at 1/60 gives 60 frames, while 0.005 s gives 0.3 + 0.5,
    // cut to 0, which the next line raises to 1.
    const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    Advance(frames < 1 ? 1 : frames, frameSeconds);
}

void Loop::SetFixedStepper(FixedStepper* stepper) { fixedStepper = stepper; }

void Loop::SendFocus(bool hasFocus) {
    ForEachAwakeComponent([=](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void Loop::SendPause(bool paused) {
    ForEachAwakeComponent([=](Component& c) { c.OnApplicationPause(paused); });
}
void Loop::SendQuit() {
    ForEachAwakeComponent([](Component& c) { c.OnApplicationQuit(); });
}

SignalKey Loop::AddFrameHook(std::function<void()> hook) { return FrameHooks().Add(std::move(hook)); }
void Loop::RemoveFrameHook(SignalKey id) { FrameHooks().Remove(id); }
bool Loop::HasFrameHook(SignalKey id) { return FrameHooks().Contains(id); }

void Loop::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

void Loop::Shutdown() {
    SendQuit();
    Scenes::Reset();
    Templates::Reset();
    Routines::Reset();
    Invoker::Reset();
    DataFiles::FinishSaves();
}

void Loop::Reset() {
    DataFiles::FinishSaves();
    if (fixedStepper) fixedStepper->Reset();
    Scenes::Reset();
    Templates::Reset();
    Routines::Reset();
    Invoker::Reset();
    FrameHooks().Clear();
    World::Get().Reset();
    Time::Reset();
    // Walks a copy, since a hook may add another and so reallocate the list; the new one first
    // runs at the next Reset.
    const auto resetHooks = ResetHooks();
    for (const auto& hook : resetHooks) hook();
}

}  // namespace Engine
