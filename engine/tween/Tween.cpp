/*
 * Implements tween and sequence handles, which hold an index and a generation while the data stays
 * with TweenManager. Each call looks its record up again, and a handle that no longer matches
 * makes setters do nothing and getters return false or 0. Settings are written straight into the
 * record, its cold part or its extras. Kill, Complete, Restart, linking and sequence placement are
 * passed on to the manager. Setters return the handle itself so that calls can be chained.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

using detail::TweenManager;
using detail::TweenRecord;

// Null means that the handle is no longer active, so callers must test the result before using it.
TweenRecord* Find(std::uint32_t index, std::uint32_t generation) { return TweenManager::Get().Lookup(index, generation); }

// Controls act on whole timelines only: a tween inside a sequence follows the sequence.
TweenRecord* FindControllable(std::uint32_t index, std::uint32_t generation, const char* what) {
    TweenRecord* r = Find(index, generation);
    // Settings such as ease or loops use Find and still work on nested tweens; playback controls
    // and links come through here and are refused with a warning.
    if (r && r->parent != detail::kNoTween) {
        Log::Warning("{0} was asked of a tween inside a sequence; control the sequence instead", what);
        return nullptr;
    }
    return r;
}

// Cold and Extras take the index alone and cannot notice an outdated handle, so call them only
// after Find has succeeded.
detail::TweenColdPart& Cold(std::uint32_t index) { return TweenManager::Get().Cold(index); }
detail::TweenExtras& Extras(std::uint32_t index) { return TweenManager::Get().Extras(index); }

}  // namespace

bool Tween::IsActive() const { return Find(index, generation) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenRecord* r = Find(index, generation);
    return r && !r->paused && !r->complete;
}

// False for an inactive handle as well, so this alone cannot tell a killed tween from an
// unfinished one.
bool Tween::IsComplete() const {
    const TweenRecord* r = Find(index, generation);
    return r && r->complete;
}

float Tween::Elapsed() const {
    const TweenRecord* r = Find(index, generation);
    if (!r) return 0.0f;
    // The position includes the delay. With a delay of 1, a duration of 2 and 3 loops, position
    // 2.5 gives 1.5 s, and the result stops growing at 6.
    const float played = std::max(0.0f, r->position - r->delay);
    // Endless tweens are not capped, because Duration(true) gives them the length of a single run.
    return Cold(index).loops < 0 ? played : std::min(played, Duration(true));
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Find(index, generation);
    if (!r) return 0.0f;
    const int loops = Cold(index).loops;
    // Endless loops are stored as -1 and fail the test, so they report one run instead of a
    // negative length.
    return includeLoops && loops > 1 ? r->duration * static_cast<float>(loops) : r->duration;
}

int Tween::CompletedLoops() const {
    // The count is capped at the largest 32-bit signed value before it is narrowed to int.
    return Find(index, generation) ? static_cast<int>(std::min<std::int64_t>(Cold(index).reportedRuns, 0x7FFFFFFF)) : 0;
}

float Tween::Delay() const {
    const TweenRecord* r = Find(index, generation);
    return r ? r->delay : 0.0f;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Find(index, generation)) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Find(index, generation)) {
        r->ease = ease;
        // Parameters are reset along with the ease, so an overshoot set for an earlier curve does
        // not carry over.
        r->easeParams = Easing::Defaults(ease);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    if (TweenRecord* r = Find(index, generation)) {
        r->ease = ease;
        r->easeParams = Easing::Defaults(ease);
        // Only the first parameter is replaced; the period keeps the curve's default, which the
        // elastic curves need to be above 0.
        r->easeParams.overshootOrAmplitude = overshootOrAmplitude;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (TweenRecord* r = Find(index, generation)) {
        r->ease = ease;
        // A period of 0 or less falls back to the default, so InOutElastic with amplitude 1 and
        // period 0 uses 0.45. The elastic formulas divide by it.
        r->easeParams = {amplitude, period > 0.0f ? period : Easing::Defaults(ease).period};
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    // The curve is moved into a function that owns it, so the caller's copy need not outlive the
    // tween.
    return SetEase([c = std::move(curve)](float t) { return c.Evaluate(t); });
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenRecord* r = Find(index, generation)) {
        // An empty function means Linear. The test has to come before the move below, which leaves
        // the parameter in an unspecified state.
        r->ease = curve ? Ease::Custom : Ease::Linear;
        Extras(index).curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Find(index, generation)) {
        detail::TweenColdPart& c = Cold(index);
        // Any negative count means endless and is stored as -1, while 0 becomes a single run.
        c.loops = loops < 0 ? -1 : std::max(loops, 1);
        c.loopType = type;
        // Sequences do not take Incremental; they use Restart instead.
        if (c.kind == detail::TweenKind::Sequence && type == LoopType::Incremental) c.loopType = LoopType::Restart;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (TweenRecord* r = Find(index, generation)) r->realTime = realTime;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    // Ignored once the tween has started, as is SetRelative.
    if (TweenRecord* r = Find(index, generation); r && !r->started) {
        detail::TweenColdPart& c = Cold(index);
        // Only value tweens can be speed based; for other kinds the flag stays false.
        c.speedBased = speedBased && c.kind == detail::TweenKind::Value;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* r = Find(index, generation); r && !r->started) Cold(index).relative = relative;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenRecord* r = Find(index, generation)) r->snapping = snapping;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (Find(index, generation)) Cold(index).autoKill = autoKill;
    return *this;
}

Tween& Tween::SetLink(const Component& target, LinkBehaviour behaviour) {
    // The link kind is passed along because the component and game object overloads share one
    // manager call.
    if (FindControllable(index, generation, "SetLink")) TweenManager::Get().SetLink(index, target, detail::LinkKind::Component, behaviour);
    return *this;
}

Tween& Tween::SetLink(const GameObject& target, LinkBehaviour behaviour) {
    if (FindControllable(index, generation, "SetLink")) TweenManager::Get().SetLink(index, target, detail::LinkKind::GameObject, behaviour);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // Each event has one slot: setting a callback again replaces the earlier one, and an empty
    // function clears it.
    if (Find(index, generation)) Extras(index).onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (Find(index, generation)) Extras(index).onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (Find(index, generation)) Extras(index).onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Find(index, generation)) Extras(index).onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (Find(index, generation)) Extras(index).onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (FindControllable(index, generation, "Kill")) TweenManager::Get().Kill(index, complete);
}

void Tween::Complete() {
    if (FindControllable(index, generation, "Complete")) TweenManager::Get().Complete(index);
}

void Tween::Pause() {
    // Pausing only sets a flag in the record; the position is not touched, so Play goes on from
    // the same place.
    if (TweenRecord* r = FindControllable(index, generation, "Pause")) r->paused = true;
}

void Tween::Play() {
    if (TweenRecord* r = FindControllable(index, generation, "Play")) r->paused = false;
}

void Tween::TogglePause() {
    if (TweenRecord* r = FindControllable(index, generation, "TogglePause")) r->paused = !r->paused;
}

void Tween::Restart() {
    if (FindControllable(index, generation, "Restart")) TweenManager::Get().Restart(index);
}

Sequence& Sequence::Append(Tween tween) {
    // The sequence's current length is the start time, so the order of Append calls decides the
    // order of play. The sequence pointer is read without a test, so the handle must belong to a
    // record that has one.
    if (Find(index, generation)) TweenManager::Get().Place(index, tween, Cold(index).sequence->length, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // Uses the stored time of the last placement instead of the length, so the tween starts
    // alongside the one placed before it.
    if (Find(index, generation)) TweenManager::Get().Place(index, tween, Cold(index).sequence->lastPlacedAt, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    // Negative times are moved to the sequence's start.
    if (Find(index, generation)) TweenManager::Get().Place(index, tween, std::max(0.0f, atSeconds), false);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    // The time is 0 as in Insert(0, tween); the final flag is what sets prepending apart.
    if (Find(index, generation)) TweenManager::Get().Place(index, tween, 0.0f, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Find(index, generation)) TweenManager::Get().PlaceInterval(index, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Find(index, generation)) TweenManager::Get().PlaceInterval(index, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Callbacks use the same positions and the same final flag as tweens, so they can be mixed
    // freely with Append and Prepend.
    if (Find(index, generation)) TweenManager::Get().PlaceCallback(index, std::move(callback), Cold(index).sequence->length, false);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (Find(index, generation)) TweenManager::Get().PlaceCallback(index, std::move(callback), atSeconds, false);
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (Find(index, generation)) TweenManager::Get().PlaceCallback(index, std::move(callback), 0.0f, true);
    return *this;
}

}  // namespace Engine
