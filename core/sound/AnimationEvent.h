#pragma once
// Named animation events that code subscribes to, and the relay that plays a sound from an animation.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/render/Animator.h"
#include "engine/ui/Event.h"

/// Turns named events called by animation clips (and raised by an Animator on the same object at a
/// state's end) into callbacks that code subscribes to.
class AnimationEvent : public Engine::Component, public Engine::AnimationEventReceiver {
public:
    /// One named event and its callbacks.
    struct StackEvent {
        std::string EventName;
        Engine::Event<> OnCall;
    };
    /// Authored events; a repeated name keeps its first entry.
    std::vector<StackEvent> Events;

    /// Runs the callbacks of the named event; an unknown name is logged as an error.
    void CallEvent(std::string_view eventName);
    /// The named event's callbacks, to subscribe to; nullptr (logged as an error) for an unknown name.
    Engine::Event<>* GetEvent(std::string_view eventName);

    void Awake() override { Init(); }
    /// An Animator's event: runs the callbacks of that name.
    void OnAnimationEvent(std::string_view eventName) override { CallEvent(eventName); }

private:
    void Init();
    StackEvent* Find(std::string_view eventName);
    std::map<std::string, std::size_t, std::less<>> dictEvents;  // name to index in Events
    bool isInit = false;
};

namespace Vexor::Drivora2 {

/// Called by animation clips to play the box reveal sound.
class PlaySoundAnimationEvent : public Engine::Component {
public:
    /// Plays the show-box effect.
    void PlayShowBoxSound();
};

}  // namespace Vexor::Drivora2
