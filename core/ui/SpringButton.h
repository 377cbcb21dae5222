#pragma once
// A button effect: the object swells while pressed and settles when released.
#include <optional>

#include "core/base/Spring.h"
#include "core/ui/SimpleTween.h"
#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/ui/EventData.h"

namespace Morlen {

/// Scales its object with a spring and two press tweeners (in real time).
class SpringButton : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerEnterHandler,
                     public Engine::IPointerExitHandler {
public:
    SpringButton() = default;
    /// A copy keeps the authored settings; its spring and tweeners start fresh.
    SpringButton(const SpringButton& other)
        : Component(other),
          pullForce(other.pullForce),
          stiffness(other.stiffness),
          dampening(other.dampening),
          originScale(other.originScale) {}

    float pullForce = 0.1f;
    float stiffness = 100.0f;
    float dampening = 10.0f;
    Engine::Vector3 originScale = Engine::Vector3::one;
    Spring spring{1.0f, 100.0f, 10.0f};
    bool isInteracting = false;
    std::optional<SimpleTweener> down_tweener;
    std::optional<SimpleTweener> up_tweener;

    /// A bounce: the spring takes stiffness and dampening and is pulled by pullForce.
    void Active();
    /// Local scale = originScale × value.
    void UpdateScale(float value);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerEnter(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;

private:
    bool Blocked() const;
    SimpleTweener Swell();
    SimpleTweener Settle();
};

}  // namespace Morlen
