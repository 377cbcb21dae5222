/*
 * Holds two groups of stateless helpers: small calculations (cyclic indices, bracketing a value,
 * Bezier points, line intersection, tilting a vector, random draws) and timed callbacks. The timed
 * ones build a coroutine and start it on the component passed in. The coroutines read one clock,
 * wait out their delay first, then resume frame by frame, so callbacks land on frames and not at
 * exact times.
 */
#include "race/track/TMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/objects/Component.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

using Engine::Vector2;
using Engine::Vector3;

namespace {

double Now() { return Engine::Time::TimeSinceStart(); }

// The callbacks are taken by value so that the coroutine keeps its own copies; references would
// dangle once the starting function has returned.
Engine::Routine DurationRoutine(float duration, float delay, std::function<void(float)> onUpdate, std::function<void()> onComplete) {
    co_await Engine::WaitSeconds(delay);
    const double start = Now();
    if (onUpdate) onUpdate(0.0f);
    while (Now() - start <= duration) {
        if (onUpdate) onUpdate(Engine::Mathf::Clamp01(static_cast<float>((Now() - start) / duration)));
        co_await Engine::NextFrame();
    }
    // The last frame inside the loop usually falls short of the end, so the final 1 is sent
    // separately. With a duration of 2 s, a frame at 1.99 s sends 0.995, the next at 2.01 s leaves
    // the loop, and 1 follows before onComplete.
    if (onUpdate) onUpdate(1.0f);
    if (onComplete) onComplete();
}

/// Shared by the repeats: `interval` gives the time to the next call; `count` below 0 repeats for ever.
Engine::Routine RepeatRoutine(float delay, int count, std::function<float()> interval, std::function<void(int)> onRepeat,
                              std::function<void()> onComplete) {
    co_await Engine::WaitSeconds(delay);
    double due = Now();
    int calls = 0;
    for (;;) {
        // Tested before calling, so a count of 0 completes without a call. After the last call,
        // completion comes one frame later.
        if (count >= 0 && calls >= count) {
            if (onComplete) onComplete();
            co_return;
        }
        if (Now() >= due) {
            // Adds to the planned time, not the current one, so late frames do not add up to
            // drift: with 0.5 s steps from 1.0, a call made at 1.52 is still followed by one due
            // at 2.0. There is at most one call per frame, so a long stall is caught up over the
            // next frames.
            due += interval();
            ++calls;
            if (onRepeat) onRepeat(calls);
        }
        co_await Engine::NextFrame();
    }
}

Engine::Routine InfinityRoutine(float delay, std::function<void()> onUpdate) {
    co_await Engine::WaitSeconds(delay);
    // Has no end of its own; it runs until the routine is stopped from outside.
    for (;;) {
        if (onUpdate) onUpdate();
        co_await Engine::NextFrame();
    }
}

}  // namespace

int TMath::LoopStepCalculate(int countList, int currentIPosition, int step) {
    if (countList == 0) throw std::domain_error("LoopStepCalculate over an empty list");
    const int n = std::abs(countList);
    // C++'s % keeps the sign of the dividend, as the rule wants.
    return std::abs((currentIPosition + n + (step % n)) % n);
}

PrevNext TMath::FindPrevNext(const std::vector<float>& list, float value) {
    return FindPrevNext(list.data(), static_cast<int>(list.size()), value);
}

PrevNext TMath::FindPrevNext(const float* list, int count, float value) {
    if (count == 0) return {};
    // Outside the list both indices name the same end entry. These two tests also answer a
    // one-entry list and establish the condition the search below depends on; the list must be in
    // ascending order.
    if (value < list[0]) return {0, 0, list[0], list[0]};
    if (value >= list[count - 1]) return {count - 1, count - 1, list[count - 1], list[count - 1]};
    // list[lo] <= value < list[hi] holds throughout.
    int lo = 0, hi = count - 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        // Equality moves `lo`, so an exact hit is the lower entry. In 0, 10, 25, 40 the value 25
        // gives indices 2 and 3.
        if (list[mid] <= value)
            lo = mid;
        else
            hi = mid;
    }
    return {lo, hi, list[lo], list[hi]};
}

Vector3 TMath::Bezier(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    const float r = 1.0f - t;
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return p0 * (r * r) + p1 * (2.0f * r * t) + p2 * (t * t);
}

Vector3 TMath::Bezier(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    const float r = 1.0f - t;
    return p0 * (r * r * r) + p1 * (3.0f * r * r * t) + p2 * (3.0f * r * t * t) + p3 * (t * t * t);
}

Vector2 TMath::GiaoDiem2DuongThang(const Vector2& A, const Vector2& B, const Vector2& C, const Vector2& D) {
    // Writes each line as a*x + b*y = c and solves the pair by determinants. The lines are
    // endless, so the result may lie outside both segments. (0,0)-(2,2) and (0,2)-(2,0) give det
    // -8 and the point (1,1).
    const float a1 = B.y - A.y, b1 = A.x - B.x, c1 = a1 * A.x + b1 * A.y;
    const float a2 = D.y - C.y, b2 = C.x - D.x, c2 = a2 * C.x + b2 * C.y;
    const float det = a1 * b2 - a2 * b1;
    // Also true when both lines coincide or one is given by two equal points. Callers must
    // recognize the largest float in both coordinates as "no intersection".
    if (det == 0.0f) {
        Engine::Log::Error("Hai duong thang song song!!");
        const float most = std::numeric_limits<float>::max();
        return {most, most};
    }
    return {(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

Vector3 TMath::PerpendicularXY(const Vector3& v) {
    // A vector along z would give zero from the general rule, so it gets the x axis instead. A
    // zero vector stays zero.
    if (v.x == 0.0f && v.y == 0.0f && v.z != 0.0f) return {v.z, 0.0f, 0.0f};
    return {-v.y, v.x, 0.0f};
}

Vector3 TMath::RotateVector(const Vector3& dir, float angle, float angleQuanhDir) {
    const Vector3 side = PerpendicularXY(dir).normalized();
    // `side` is at right angles to `dir`, so adding |dir| times the tangent tilts it by exactly
    // that angle and also lengthens it: a vector of length 2 and a tangent of 1 give about 2.83.
    // Turning about `dir` afterwards leaves the tilt unchanged.
    const Vector3 tilted = dir + side * (dir.magnitude() * std::tan(angle * 0.017453292f));
    return Engine::Quaternion::AngleAxis(angleQuanhDir, dir) * tilted;
}

float TMath::RandomMinMax(const Vector2& minMax) { return Engine::Random::Range(minMax.x, minMax.y); }

bool TMath::RandomPercent(int percent) { return percent >= Engine::Random::Range(1, 101); }

bool TMath::RandomPercent(float percent) { return percent >= Engine::Random::Range(0.0f, 100.0f); }

Engine::RoutineHandle TMath::UpdateDuration(Engine::Component& owner, float duration, float delay, std::function<void(float)> OnUpdate,
                                            std::function<void()> OnComplete) {
    return owner.StartRoutine(DurationRoutine(duration, delay, std::move(OnUpdate), std::move(OnComplete)));
}

Engine::RoutineHandle TMath::UpdateRepeat(Engine::Component& owner, float delay, float repeatTime, std::function<void(int)> OnRepeat) {
    return owner.StartRoutine(RepeatRoutine(
        delay, -1, [repeatTime] { return repeatTime; }, std::move(OnRepeat), nullptr));
}

Engine::RoutineHandle TMath::UpdateRepeat(Engine::Component& owner, float delay, int count, float repeatTime,
                                          std::function<void(int)> OnRepeat, std::function<void()> OnComplete) {
    // A negative count would mean endless to RepeatRoutine; raised to 0, it completes after the
    // delay without a call.
    return owner.StartRoutine(RepeatRoutine(
        delay, std::max(count, 0), [repeatTime] { return repeatTime; }, std::move(OnRepeat), std::move(OnComplete)));
}

Engine::RoutineHandle TMath::UpdateRepeat(Engine::Component& owner, float delay, float repeatTimeMin, float repeatTimeMax,
                                          std::function<void(int)> OnRepeat) {
    // The lambda draws a new interval for each repeat, so the gaps vary within one routine.
    return owner.StartRoutine(RepeatRoutine(
        delay, -1, [repeatTimeMin, repeatTimeMax] { return Engine::Random::Range(repeatTimeMin, repeatTimeMax); }, std::move(OnRepeat),
        nullptr));
}

Engine::RoutineHandle TMath::UpdateInfinity(Engine::Component& owner, float delay, std::function<void()> OnUpdate) {
    return owner.StartRoutine(InfinityRoutine(delay, std::move(OnUpdate)));
}

}  // namespace Vexor::Drivora2
