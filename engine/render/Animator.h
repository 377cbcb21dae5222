#pragma once
// An animation controller kept as recorded state: parameters, layer weights and the state last played,
// with optional states of known lengths that move on by their transitions and raise named events.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"

namespace Engine {

/// A component that hears the named events an Animator on its object raises.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// Called with the name of an event raised at a state's end.
    virtual void OnAnimationEvent(std::string_view eventName) = 0;
};

/// Holds the bool, trigger and float parameters of an animated object, its layer weights and the
/// state each layer was last told to play (no clip is evaluated in the headless build).
class Animator : public Component {
public:
    /// A state of layer 0: its length and the events raised when it reaches its end.
    struct State {
        std::string name;
        /// Length (s); a state of length 0 ends on its first frame.
        float length = 1.0f;
        std::vector<std::string> endEvents;
    };
    /// A move from one state (any state when `from` is empty) to another: when the bool `parameter`
    /// equals `value`, when the trigger `trigger` is raised (it is consumed), or, with neither, when
    /// the state reaches its end.
    struct Transition {
        std::string from;
        std::string to;
        std::string parameter;
        bool value = true;
        std::string trigger;
    };

    /// Adds a state; the first one added is entered on the first frame.
    void AddState(State state);
    void AddTransition(Transition transition);
    /// The state layer 0 is in, or "" before any.
    const std::string& CurrentState() const;
    /// Advances in real time instead of game time.
    bool unscaledTime = false;

    /// What Play last set on a layer.
    struct PlayedState {
        std::string state;
        /// Position in the state, 0 at its start and 1 at its end.
        float normalizedTime = 0.0f;
    };

    void SetBool(std::string_view name, bool value) { bools[std::string(name)] = value; }
    /// The bool parameter, false when never set.
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    /// The float parameter, 0 when never set.
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    /// Raises a trigger; it stays set until consumed or reset.
    void SetTrigger(std::string_view name) { triggers.emplace(name); }
    void ResetTrigger(std::string_view name);
    /// Whether the trigger is raised.
    bool IsTriggerSet(std::string_view name) const { return triggers.find(name) != triggers.end(); }
    /// Lowers a raised trigger and tells whether it was raised (a state that reacts to it calls this).
    bool ConsumeTrigger(std::string_view name);

    /// Weight of a layer (0..1); layer 0 weighs 1 unless set, the others 0.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// Plays `state` on `layer` from `normalizedTime` (0 at its start).
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    /// What was last played on `layer`, or nullptr.
    const PlayedState* LastPlayed(int layer = 0) const;

    void Update() override;

private:
    const State* FindState(std::string_view name) const;
    void Enter(const std::string& state, float normalizedTime);
    bool TakeTransition(bool atEnd);
    void RaiseEndEvents(const State& state);
    std::vector<State> states;
    std::vector<Transition> transitions;
    float stateTime = 0.0f;  // s into the current state
    bool stateEnded = false;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, float, std::less<>> floats;
    std::set<std::string, std::less<>> triggers;
    std::map<int, float> layerWeights;
    std::map<int, PlayedState> played;
};

}  // namespace Engine
