#pragma once
// Tweens of the tweening library tied to an object's life: killed when it is disabled or destroyed.
#include <concepts>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/tween/Tween.h"

/// Added on demand; kills its listed tweens, without completing them, when its object is
/// disabled or destroyed. The lists are never emptied; killing an ended tween does nothing.
class TweenExtension : public Engine::Component {
public:
    std::vector<Engine::Tween> tweensWhenDestroy;
    std::vector<Engine::Tween> tweensWhenDisable;

    void AddTweenKillOnDisable(const Engine::Tween& tween) { tweensWhenDisable.push_back(tween); }
    void AddTweenKillOnDestory(const Engine::Tween& tween) { tweensWhenDestroy.push_back(tween); }

    void OnDisable() override {
        for (Engine::Tween& tween : tweensWhenDisable) tween.Kill();
    }
    void OnDestroy() override {
        for (Engine::Tween& tween : tweensWhenDestroy) tween.Kill();
    }
};

/// Chains onto tween creation: `TweenExt::KillOnDisable(Tweens::Scale(...), *this)`.
class TweenExt {
public:
    /// Kills the tween when the component's object is disabled; returns the tween.
    template <std::derived_from<Engine::Tween> T>
    static T KillOnDisable(T tween, Engine::Component& component) {
        getTweenExtension(component).AddTweenKillOnDisable(tween);
        return tween;
    }
    /// Kills the tween when the component's object is destroyed; returns the tween.
    template <std::derived_from<Engine::Tween> T>
    static T KillOnDestroy(T tween, Engine::Component& component) {
        getTweenExtension(component).AddTweenKillOnDestory(tween);
        return tween;
    }
    /// The object's TweenExtension, added when it has none.
    static TweenExtension& getTweenExtension(Engine::Component& component) {
        return component.GetGameObject().GetOrAddComponent<TweenExtension>();
    }
};
