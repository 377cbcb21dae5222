#pragma once
// Timelines: authored sequences played in game time whose signal markers call named operations of
// scene components and whose control clips drive a component through its time-control interface.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Engine {

class GameObject;

/// What a control clip drives: a component on the clip's target object that implements this.
class ITimeControl {
public:
    virtual ~ITimeControl() = default;
    /// The playhead entered the clip.
    virtual void OnControlTimeStart() = 0;
    /// The clip's local time (s since the clip's start), on every evaluation inside the clip.
    virtual void SetTime(double seconds) = 0;
    /// The playhead left the clip, or the timeline stopped inside it.
    virtual void OnControlTimeStop() = 0;
};

/// The operations without arguments that components offer to signals, by name, on one object.
class SignalReceiver : public Component {
public:
    /// Registers `operation` under `name` for `owner`; it is dropped once `owner` is destroyed.
    void Register(std::string name, Component& owner, std::function<void()> operation);
    /// Calls the operations registered under `name`; false (logged) when there is none.
    bool Call(std::string_view name);

private:
    struct Entry {
        std::string name;
        Ref<Component> owner;
        std::function<void()> operation;
    };
    std::vector<Entry> entries;
};

/// At `time` (s), calls operation `operation` of the SignalReceiver on `target`.
struct SignalMarker {
    double time = 0.0;
    Ref<GameObject> target;
    std::string operation;
};

/// From `start` for `duration` seconds, drives every ITimeControl component on `target`.
struct ControlClip {
    double start = 0.0;
    double duration = 0.0;
    Ref<GameObject> target;
};

/// The authored content of a timeline.
struct TimelineAsset {
    /// Length (s); 0 takes the end of the last marker or clip.
    double duration = 0.0;
    std::vector<SignalMarker> signals;
    std::vector<ControlClip> clips;
};

/// Plays a TimelineAsset in game time (it follows the time scale) from its Update. At the end it
/// stops and rewinds; markers fire when the playhead passes them while playing, not on jumps.
class Timeline : public Component {
public:
    enum class PlayState { Stopped, Playing, Paused };

    TimelineAsset asset;

    /// Starts from the beginning (a running play is stopped first); a paused play resumes instead.
    void Play();
    /// Stops, closing the running clips, and rewinds to 0.
    void Stop();
    /// Holds the playhead where it is.
    void Pause();
    /// Goes on from a pause.
    void Resume();
    /// Moves the playhead to `seconds` (clamped to 0..Duration) and evaluates the clips there.
    void SetTime(double seconds);
    /// The playhead (s).
    double Time() const { return time; }
    /// The timeline's length (s).
    double Duration() const;
    PlayState State() const { return state; }
    bool IsPlaying() const { return state == PlayState::Playing; }

    void Update() override;
    void OnDestroy() override;

private:
    /// Fires markers in (from, to] (from < 0 includes 0) and brings the clips to `to`.
    void Advance(double from, double to);
    void EvaluateClips(double at, bool closeAll);
    std::vector<ITimeControl*> Controls(const ControlClip& clip) const;

    PlayState state = PlayState::Stopped;
    double time = 0.0;
    std::vector<bool> clipActive;
    /// Counts plays and stops, so a signal that restarts or stops the timeline ends the pass that called it.
    unsigned run = 0;
};

}  // namespace Engine
