#pragma once
// Hides a trail at once and shows it again two frames later (after a car is moved, so no
// streak is drawn across the jump).
#include "engine/objects/Objects.h"
#include "engine/render/TrailRenderer.h"

namespace Vexor::Lib::Helper {

/// Sits on an object with a trail renderer and remembers the trail's display time.
class HideTrail : public Engine::Component {
public:
    /// The trail's display time when this component was created (s).
    float time = 0.0f;
    /// The trail renderer of this object, looked up on first use.
    Engine::Ref<Engine::TrailRenderer> trail;
    /// Set once the display time is recorded.
    bool isInit = false;

    void Awake() override;
    /// Clears the trail's points and sets its display time to -1, so nothing is drawn.
    void Hide();
    /// When the object is active: after the end of two frames, gives the trail its display time back.
    void Show();

private:
    Engine::TrailRenderer* Trail();
    Engine::Routine ShowAfterTwoFrames();
};

}  // namespace Vexor::Lib::Helper
