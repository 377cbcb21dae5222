#pragma once
// The tween area: values animated over time, delayed calls and sequences.
//
//   Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.5f)
//       .SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//
// Every tween steps once per frame, after the late updates, by the frame's game time (or real
// time with SetUpdate(true)). A tween reads its start value when it starts (after its delay).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/math/Math.h"
#include "engine/objects/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenPlugins.h"

namespace Engine {

class GameObject;

/// Creation and management of tweens.
class Tweens {
public:
    /// A tween of a value read with `getter` and written with `setter`, from its value at the start
    /// to `endValue` over `duration` seconds. T: an integer type, float, double, Vector2, Vector3,
    /// Vector4 or Color (integers round to the nearest whole number).
    template <detail::TweenValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T endValue,
                    float duration) {
        return detail::MakeTween<detail::ValuePlugin<T>>(duration, std::move(getter), std::move(setter), endValue);
    }
    /// A tween of a colour's alpha alone.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration);
    /// A tween of a rotation to Euler angles (degrees).
    static Tween ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler, float duration,
                            RotateMode mode = RotateMode::Fast);
    /// A text typed out: the end text's characters replace the start text's one by one.
    static Tween ToText(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endText, float duration,
                        TextOptions options = {});
    /// A punch of a vector value by `punch`: `vibrato` swings over the duration, shrinking to rest;
    /// `elasticity` (0 to 1) is how far the swings go back beyond the start.
    static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f);
    /// A shake of a vector value within `strength`: `vibrato` shakes per second, each turning up to
    /// `randomness` degrees (0 to 180) away from the opposite of the last; `fadeOut` shrinks them.
    static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
                       int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    /// Calls `callback` after `seconds` (of game time, or real time with `realTime`). The callback
    /// is the tween's step-complete hook, so OnComplete stays free for the caller.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime = false);
    /// An empty sequence.
    static Sequence NewSequence();

    // Shortcuts on an object's pose; each is linked to the object (KillOnDestroy).
    /// Moves the world position.
    static Tween Move(GameObject& target, Vector3 to, float duration, bool snapping = false);
    /// Moves the local position.
    static Tween LocalMove(GameObject& target, Vector3 to, float duration, bool snapping = false);
    /// Turns the world rotation to Euler angles.
    static Tween Rotate(GameObject& target, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
    /// Turns the local rotation to Euler angles.
    static Tween LocalRotate(GameObject& target, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
    /// Scales the local scale.
    static Tween Scale(GameObject& target, Vector3 to, float duration);
    static Tween Scale(GameObject& target, float to, float duration);
    /// Punches of the local position, the local rotation (Euler degrees) and the local scale.
    static Tween PunchPosition(GameObject& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                               bool snapping = false);
    static Tween PunchRotation(GameObject& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchScale(GameObject& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    /// Shakes of the local position, the local rotation (Euler degrees) and the local scale.
    static Tween ShakePosition(GameObject& target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                               bool fadeOut = true, bool snapping = false);
    static Tween ShakeRotation(GameObject& target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                               bool fadeOut = true);
    static Tween ShakeScale(GameObject& target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                            bool fadeOut = true);

    /// Kills every tween linked to `target`; returns how many.
    static int Kill(const Object& target, bool complete = false);
    /// Kills every tween; returns how many.
    static int KillAll(bool complete = false);
    /// Tweens alive (sequences count once, with their tweens inside).
    static int TotalActive();
    /// Tweens alive and neither paused nor complete.
    static int TotalPlaying();
};

}  // namespace Engine
