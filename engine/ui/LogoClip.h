#pragma once
// A short animated clip drawn in the UI (a logo): a set length, named events at set times, one
// completion per play.
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/platform/Signal.h"

namespace Engine {

/// A named moment of a clip.
struct ClipEvent {
    float time = 0.0f;  // s from the start of the clip
    std::string name;
};

/// Plays when its object becomes active (or on Play), advancing with game time. Each event is
/// raised once per play when its time is reached; onComplete is raised once, after the last
/// event, when the length is reached. A completed clip stays still until played again.
class LogoClip : public Component {
public:
    /// Length of the clip (s).
    float length = 2.0f;
    /// The events, in any order.
    std::vector<ClipEvent> events;
    /// Raised with each event's name.
    Signal<const std::string&> onEvent;
    /// Raised once the clip has played to its end.
    Signal<> onComplete;

    /// Starts the clip from its beginning.
    void Play();
    /// True between Play and the completion.
    bool IsPlaying() const { return playing; }
    /// Seconds played since the last Play.
    float Elapsed() const { return elapsed; }

    void OnEnable() override { Play(); }
    void Update() override;

private:
    float elapsed = 0.0f;
    bool playing = false;
    std::vector<bool> raised;
};

}  // namespace Engine
