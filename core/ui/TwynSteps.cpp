/*
 * Gives each kind of step its start value, its end value and its tween. In a typical step,
 * ResetState and ToEndState hand a writing function to Reset and End, and CreateTween hands a
 * tween-making function to Make, which stores the result and lets the base class add delay, loops,
 * easing and completion. Those helpers call the function before they return, so it can capture by
 * reference; functions kept by a tween capture copies instead. TwynActive and TwynText depart from
 * this pattern in part.
 */
#include "core/ui/TwynSteps.h"

#include <utility>

#include "engine/tween/UiTweens.h"

namespace Vexor::Lib::UI {

using Engine::GameObject;
using Engine::Tweens;
using Engine::UiTweens;

namespace {
// Seconds between the start of a TwynActive step and its switch.
constexpr float kActiveSwitchDelay = 0.01f;
}  // namespace

void TwynActive::Awake() {
    // A target set beforehand is kept; otherwise the step acts on its own object.
    if (!target) target = Engine::Ref<GameObject>(GetGameObject());
}
void TwynActive::ResetState() {
    // The start state is the opposite of the goal: with active false, the reset switches the
    // object on and the tween later switches it off.
    if (GameObject* t = target.Get()) t->SetActive(!active);
}
void TwynActive::ToEndState() {
    if (GameObject* t = target.Get()) t->SetActive(active);
}
void TwynActive::CreateTween(std::function<void()> onCompleted) {
    // Cleared first, so that without a target the base part finds no active tween and returns,
    // instead of putting options on the handle of an earlier run.
    tween = Engine::Tween{};
    if (GameObject* t = target.Get()) tween = Tweens::DelayedCall(kActiveSwitchDelay, {}).SetLink(*t);
    // A delayed call's action is its completion callback, which the base part sets: the switch goes there.
    TwynTransition::CreateTween([ref = target, active = active, onCompleted = std::move(onCompleted)] {
        // Uses the target and active values copied when the tween was made, so changing the fields
        // later does not alter a run under way. The switch precedes the callback, which therefore
        // finds the object in its end state.
        if (GameObject* o = ref.Get()) o->SetActive(active);
        if (onCompleted) onCompleted();
    });
}

void TwynAlpha::ResetState() {
    Reset([&](Engine::Graphic& g) { g.SetAlpha(from); });
}
// Stop calls this for an endless step that is asked to complete; a finite tween reaches its end
// value by being completed.
void TwynAlpha::ToEndState() {
    End([&](Engine::Graphic& g) { g.SetAlpha(to); });
}
void TwynAlpha::CreateTween(std::function<void()> onCompleted) {
    // Make passes the current target in as t; to and duration are read now, so new values count
    // from the next run.
    Make(std::move(onCompleted), [&](auto& t) { return UiTweens::ToAlpha(t, to, duration); });
}

void TwynAnchorPosition::ResetState() {
    Reset([&](Engine::RectTransform& r) { r.SetAnchoredPosition(from); });
}
void TwynAnchorPosition::ToEndState() {
    End([&](Engine::RectTransform& r) { r.SetAnchoredPosition(to); });
}
void TwynAnchorPosition::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return UiTweens::ToAnchoredPosition(t, to, duration, false); });
}

void TwynColor::ResetState() {
    Reset([&](Engine::Graphic& g) { g.SetColor(from); });
}
void TwynColor::ToEndState() {
    End([&](Engine::Graphic& g) { g.SetColor(to); });
}
void TwynColor::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return UiTweens::ToColor(t, to, duration); });
}

void TwynFade::ResetState() {
    Reset([&](Engine::CanvasGroup& g) { g.SetAlpha(from); });
}
void TwynFade::ToEndState() {
    End([&](Engine::CanvasGroup& g) { g.SetAlpha(to); });
}
void TwynFade::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return UiTweens::ToAlpha(t, to, duration); });
}

void TwynFillAmount::ResetState() {
    Reset([&](Engine::Image& i) { i.SetFillAmount(from); });
}
void TwynFillAmount::ToEndState() {
    End([&](Engine::Image& i) { i.SetFillAmount(to); });
}
void TwynFillAmount::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return UiTweens::ToFillAmount(t, to, duration); });
}

void TwynLocalPosition::ResetState() {
    Reset([&](GameObject& o) { o.SetLocalPosition(from); });
}
void TwynLocalPosition::ToEndState() {
    End([&](GameObject& o) { o.SetLocalPosition(to); });
}
// An object without a rectangle transform gets no default target here. Unless one is set by hand,
// no tween is made and the step does not report completion.
void TwynLocalPosition::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return Tweens::LocalMove(t, to, duration, false); });
}

void TwynLocalRotate::ResetState() {
    Reset([&](GameObject& o) { o.SetLocalEulerAngles(from); });
}
void TwynLocalRotate::ToEndState() {
    End([&](GameObject& o) { o.SetLocalEulerAngles(to); });
}
void TwynLocalRotate::CreateTween(std::function<void()> onCompleted) {
    // The mode affects only the tween; ResetState and ToEndState write their angles directly.
    Make(std::move(onCompleted), [&](auto& t) { return Tweens::LocalRotate(t, to, duration, mode); });
}

void TwynPunchAnchorPosition::ResetState() {
    Reset([&](Engine::RectTransform& r) { r.SetAnchoredPosition(from); });
}
// A punch swings out and comes back, so the end value is from, the same as the start; punch is
// just the size of the swing.
void TwynPunchAnchorPosition::ToEndState() {
    End([&](Engine::RectTransform& r) { r.SetAnchoredPosition(from); });
}
void TwynPunchAnchorPosition::CreateTween(std::function<void()> onCompleted) {
    // On a restart the reset has already put the target on from, unless fromCurrent is set;
    // otherwise the punch swings around wherever the target stands.
    Make(std::move(onCompleted),
         [&](auto& t) { return UiTweens::PunchAnchoredPosition(t, punch, duration, vibrato, elasticity, snapping); });
}

void TwynPunchRotation::ResetState() {
    Reset([&](GameObject& o) { o.SetLocalEulerAngles(from); });
}
void TwynPunchRotation::ToEndState() {
    End([&](GameObject& o) { o.SetLocalEulerAngles(from); });
}
void TwynPunchRotation::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return Tweens::PunchRotation(t, punch, duration, vibrato, elasticity); });
}

void TwynPunchScale::ResetState() {
    Reset([&](GameObject& o) { o.SetLocalScale(from); });
}
void TwynPunchScale::ToEndState() {
    End([&](GameObject& o) { o.SetLocalScale(from); });
}
void TwynPunchScale::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return Tweens::PunchScale(t, punch, duration, vibrato, elasticity); });
}

void TwynScale::ResetState() {
    Reset([&](GameObject& o) { o.SetLocalScale(from); });
}
void TwynScale::ToEndState() {
    End([&](GameObject& o) { o.SetLocalScale(to); });
}
void TwynScale::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return Tweens::Scale(t, to, duration); });
}

void TwynShakePosition::ResetState() {
    Reset([&](GameObject& o) { o.SetLocalPosition(from); });
}
void TwynShakePosition::ToEndState() {
    End([&](GameObject& o) { o.SetLocalPosition(from); });
}
void TwynShakePosition::CreateTween(std::function<void()> onCompleted) {
    // The argument order differs from the punches: here duration comes ahead of strength.
    Make(std::move(onCompleted),
         [&](auto& t) { return Tweens::ShakePosition(t, duration, strength, vibrato, randomness, fadeOut, false); });
}

void TwynShakeRotation::ResetState() {
    Reset([&](GameObject& o) { o.SetLocalEulerAngles(from); });
}
void TwynShakeRotation::ToEndState() {
    End([&](GameObject& o) { o.SetLocalEulerAngles(from); });
}
void TwynShakeRotation::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return Tweens::ShakeRotation(t, duration, strength, vibrato, randomness, fadeOut); });
}

void TwynShakeScale::ResetState() {
    Reset([&](GameObject& o) { o.SetLocalScale(from); });
}
void TwynShakeScale::ToEndState() {
    End([&](GameObject& o) { o.SetLocalScale(from); });
}
void TwynShakeScale::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return Tweens::ShakeScale(t, duration, strength, vibrato, randomness, fadeOut); });
}

void TwynSizeDelta::ResetState() {
    Reset([&](Engine::RectTransform& r) { r.SetSizeDelta(from); });
}
void TwynSizeDelta::ToEndState() {
    End([&](Engine::RectTransform& r) { r.SetSizeDelta(to); });
}
void TwynSizeDelta::CreateTween(std::function<void()> onCompleted) {
    Make(std::move(onCompleted), [&](auto& t) { return UiTweens::ToSizeDelta(t, to, duration, snapping); });
}

void TwynText::Awake() {
    // A label set by hand leaves richTextEnabled as configured; only a label found on the step's
    // own object replaces it with that label's setting.
    if (target) return;
    TwynStepOf::Awake();
    if (Engine::Text* own = target.Get()) richTextEnabled = own->SupportRichText();
}
void TwynText::ResetState() {
    Reset([&](Engine::Text& l) { l.SetText(from); });
}
void TwynText::ToEndState() {
    End([&](Engine::Text& l) { l.SetText(to); });
}
void TwynText::CreateTween(std::function<void()> onCompleted) {
    Engine::TextOptions options;
    options.richText = richTextEnabled;
    options.scramble = scrambleMode;
    options.scrambleChars = scrambleChars;
    Make(std::move(onCompleted), [&](auto& t) {
        // The tween reads and writes the text through these two functions. Both hold a Ref and
        // look the label up at each call, so a label that has gone reads as an empty string and
        // writes to it are skipped.
        return Tweens::ToText([ref = target] { return ref ? ref->GetText() : std::string(); },
                              [ref = target](std::string v) {
                                  if (Engine::Text* l = ref.Get()) l->SetText(std::move(v));
                              },
                              to, duration, options)
            .SetLink(t);
    });
}

}  // namespace Vexor::Lib::UI
