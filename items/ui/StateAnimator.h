#pragma once
// A stand-in of an animation controller: it plays named states of set lengths and calls the
// events marked on a state at their moments.
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Objects.h"

namespace Vexor::Drivora2 {

/// Plays one named state at a time in game time.
class StateAnimator : public Engine::Component {
public:
    /// A marked moment of a state (s from its start) and what it calls.
    struct Event {
        std::string state;
        float time = 0.0f;
        std::function<void()> call;
    };
    std::vector<Event> events;  // authored

    /// Plays `state` from its start; the events marked on it are called as its time passes
    /// (at once for moments at 0).
    void Play(const std::string& state);
    /// The state playing, "" before any.
    const std::string& CurrentState() const { return current; }

    void Update() override;

private:
    void CallDue();

    std::string current;
    float elapsed = 0.0f;
    int plays = 0;
    std::size_t nextEvent = 0;          // how many of `pending` were called
    std::vector<const Event*> pending;  // the state's events, in time order
};

}  // namespace Vexor::Drivora2
