/*
 * Finds callbacks by event name through an index built at Awake or at the first lookup, whichever
 * comes first, and relays one animation call to the sound manager.
 */
#include "core/sound/AnimationEvent.h"

#include <string>

#include "core/sound/RacingSoundManager.h"
#include "engine/platform/Log.h"

void AnimationEvent::Init() {
    if (isInit) return;
    isInit = true;
    for (std::size_t i = 0; i < Events.size(); ++i) {
        if (!dictEvents.try_emplace(Events[i].EventName, i).second)
            Engine::Log::Error("{0}", "Contain 2 AnimationEvent with name \"" + Events[i].EventName + "\" in \"" + Name() + "\"!!!");
    }
}

AnimationEvent::StackEvent* AnimationEvent::Find(std::string_view eventName) {
    Init();
    const auto it = dictEvents.find(eventName);
    // The index holds positions, so a list that has shrunk since Init is caught here instead of
    // being read past its end.
    if (it == dictEvents.end() || it->second >= Events.size()) {
        Engine::Log::Error("{0}", "Don't have AnimationEvent with name <color=green>" + std::string(eventName) +
                                      "</color> in <color=green>" + Name() + "</color> !");
        return nullptr;
    }
    return &Events[it->second];
}

void AnimationEvent::CallEvent(std::string_view eventName) {
    if (StackEvent* event = Find(eventName)) event->OnCall.Invoke();
}

Engine::Event<>* AnimationEvent::GetEvent(std::string_view eventName) {
    StackEvent* event = Find(eventName);
    // Points into Events, so the result holds only until that vector reallocates or drops the
    // entry.
    return event ? &event->OnCall : nullptr;
}

namespace Vexor::Drivora2 {

void PlaySoundAnimationEvent::PlayShowBoxSound() { Vexor::Drivora::RacingSoundManager::PlayShowBox(); }

}  // namespace Vexor::Drivora2
