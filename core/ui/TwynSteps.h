#pragma once
// The seventeen transition steps: moves, rotations, scales, fades, colours, fills, sizes,
// punches, shakes, texts and a delayed activation. Unless `fromCurrent` is set, a step's reset
// writes its start value into the target; the tween always runs from the target's current value.
#include <string>
#include <type_traits>

#include "core/ui/TwynTransition.h"
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/tween/TweenOptions.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vexor::Lib::UI {

/// A step on one target of type TargetT (a component, or an object for steps on a transform).
/// Without a target set, it takes its own object's (see DefaultTarget) when it wakes.
template <typename TargetT>
class TwynStepOf : public TwynTransition {
public:
    Engine::Ref<TargetT> target;
    /// Leave the target's current value alone on reset.
    bool fromCurrent = false;

    TargetT* Target() const { return target.Get(); }
    void SetTarget(TargetT* value) { target = Engine::Ref<TargetT>(value); }
    bool FromCurrent() const { return fromCurrent; }
    void SetFromCurrent(bool value) { fromCurrent = value; }

    void Awake() override {
        if (!target) target = DefaultTarget();
    }

protected:
    /// The same object's TargetT (for object targets: the object itself).
    virtual Engine::Ref<TargetT> DefaultTarget() {
        if constexpr (std::is_same_v<TargetT, Engine::GameObject>)
            return Engine::Ref<TargetT>(GetGameObject());
        else
            return Engine::Ref<TargetT>(GetComponent<TargetT>());
    }
    /// The own object, only when it has a rectangle transform.
    Engine::Ref<TargetT> OwnWhenRect() {
        if (!GetComponent<Engine::RectTransform>()) return {};
        return TwynStepOf::DefaultTarget();
    }
    /// Writes the start value unless fromCurrent.
    template <typename F>
    void Reset(F write) {
        if (TargetT* t = target.Get(); t && !fromCurrent) write(*t);
    }
    /// Makes the tween with `create(target)` when there is a target, then applies the common options.
    template <typename F>
    void Make(std::function<void()> onCompleted, F create) {
        tween = Engine::Tween{};
        if (TargetT* t = target.Get()) tween = create(*t);
        TwynTransition::CreateTween(std::move(onCompleted));
    }
    template <typename F>
    void End(F write) {
        if (TargetT* t = target.Get()) write(*t);
    }
};

/// Deactivates (or activates) an object, then after 0.01 s (plus the delay) sets it to `active`.
class TwynActive : public TwynTransition {
public:
    Engine::Ref<Engine::GameObject> target;
    bool active = false;
    Engine::GameObject* Target() const { return target.Get(); }
    void SetTarget(Engine::GameObject* value) { target = Engine::Ref<Engine::GameObject>(value); }
    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }
    void Awake() override;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A graphic's colour alpha.
class TwynAlpha : public TwynStepOf<Engine::Graphic> {
public:
    float from = 0.0f, to = 1.0f;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A rectangle's anchored position.
class TwynAnchorPosition : public TwynStepOf<Engine::RectTransform> {
public:
    Engine::Vector2 from, to;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A graphic's colour.
class TwynColor : public TwynStepOf<Engine::Graphic> {
public:
    Engine::Color from = Engine::Color::white, to = Engine::Color::black;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A canvas group's alpha.
class TwynFade : public TwynStepOf<Engine::CanvasGroup> {
public:
    float from = 0.0f, to = 1.0f;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// An image's fill amount.
class TwynFillAmount : public TwynStepOf<Engine::Image> {
public:
    float from = 0.0f, to = 1.0f;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// An object's local position.
class TwynLocalPosition : public TwynStepOf<Engine::GameObject> {
public:
    Engine::Vector3 from, to;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;

protected:
    Engine::Ref<Engine::GameObject> DefaultTarget() override { return OwnWhenRect(); }
};

/// An object's local rotation, to Euler angles (degrees).
class TwynLocalRotate : public TwynStepOf<Engine::GameObject> {
public:
    Engine::Vector3 from, to;
    Engine::RotateMode mode = Engine::RotateMode::Fast;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A punch of a rectangle's anchored position; starts and ends at `from`.
class TwynPunchAnchorPosition : public TwynStepOf<Engine::RectTransform> {
public:
    Engine::Vector2 from, punch;
    int vibrato = 10;
    float elasticity = 1.0f;
    bool snapping = false;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A punch of an object's local rotation (Euler degrees); starts and ends at `from`.
class TwynPunchRotation : public TwynStepOf<Engine::GameObject> {
public:
    Engine::Vector3 from, punch;
    int vibrato = 10;
    float elasticity = 1.0f;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A punch of an object's local scale; starts and ends at `from`.
class TwynPunchScale : public TwynStepOf<Engine::GameObject> {
public:
    Engine::Vector3 from, punch;
    int vibrato = 10;
    float elasticity = 1.0f;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// An object's local scale.
class TwynScale : public TwynStepOf<Engine::GameObject> {
public:
    Engine::Vector3 from, to;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// Shared fields of the shakes.
template <typename Self>
class TwynShakeOf : public TwynStepOf<Engine::GameObject> {
public:
    Engine::Vector3 from, strength;
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = false;
};

/// A shake of an object's local position; starts and ends at `from`.
class TwynShakePosition : public TwynShakeOf<TwynShakePosition> {
public:
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A shake of an object's local rotation (Euler degrees); starts and ends at `from`.
class TwynShakeRotation : public TwynShakeOf<TwynShakeRotation> {
public:
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A shake of an object's local scale; starts and ends at `from`.
class TwynShakeScale : public TwynShakeOf<TwynShakeScale> {
public:
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A rectangle's size delta.
class TwynSizeDelta : public TwynStepOf<Engine::RectTransform> {
public:
    Engine::Vector2 from, to;
    bool snapping = false;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

/// A label's text typed out towards `to`.
class TwynText : public TwynStepOf<Engine::Text> {
public:
    std::string from, to;
    bool richTextEnabled = true;
    Engine::ScrambleMode scrambleMode = Engine::ScrambleMode::None;
    std::string scrambleChars;
    void Awake() override;
    void ResetState() override;
    void ToEndState() override;
    void CreateTween(std::function<void()> onCompleted) override;
};

}  // namespace Vexor::Lib::UI
