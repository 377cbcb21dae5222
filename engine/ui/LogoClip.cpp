/*
 * Advances a clip by frame time, raising due events in list order before the completion.
 */
#include "engine/ui/LogoClip.h"

#include "engine/time/Time.h"

namespace Engine {

void LogoClip::Play() {
    elapsed = 0.0f;
    playing = true;
    raised.assign(events.size(), false);
}

void LogoClip::Update() {
    if (!playing) return;
    elapsed += Time::DeltaTime();
    // A listener may destroy this clip, so no member is read once the reference is empty.
    const Ref<LogoClip> self(this);
    for (std::size_t i = 0; i < events.size() && i < raised.size(); ++i) {
        if (raised[i] || events[i].time > elapsed) continue;
        raised[i] = true;
        onEvent.Raise(events[i].name);
        if (!self) return;
    }
    if (elapsed < length) return;
    playing = false;
    onComplete.Raise();
}

}  // namespace Engine
