#pragma once
// Small numeric, geometric, random and timing helpers shared by the race code. Angles are in
// degrees, vectors in world units, times in seconds of the scaled game clock.
#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Random.h"
#include "engine/time/Routine.h"

namespace Engine {
class Component;
}

namespace Vexor::Drivora2 {

/// Declares the values of an enumeration for `TMath::RandomEnum`: specialise it with
/// `static constexpr std::array values = {...}` listing every declared value.
template <typename T>
struct EnumValues;

/// The two neighbours of a value in an ascending list (see TMath::FindPrevNext).
struct PrevNext {
    int prev = -1;
    int next = -1;
    float prevValue = 0.0f;
    float nextValue = 0.0f;
    bool operator==(const PrevNext&) const = default;
};

/// The race's math helpers.
class TMath {
public:
    // Numeric.
    /// (s − a1) × (b2 − b1) / (a2 − a1) + b1, unclamped; a1 = a2 divides by zero. Inline: cars
    /// map their stats every frame with constant bounds, which the compiler then folds.
    static float Remap(float s, float a1, float a2, float b1, float b2) { return (s - a1) * (b2 - b1) / (a2 - a1) + b1; }
    /// Remap, then b1 when below b1, else b2 when above b2 (in that order, so reversed bounds give
    /// b1 below b1 and b2 otherwise). Inline too: the drivers map with constant bounds every frame.
    static float RemapClamp(float s, float a1, float a2, float b1, float b2) {
        const float r = Remap(s, a1, a2, b1, b2);
        if (r < b1) return b1;
        if (r > b2) return b2;
        return r;
    }
    /// 0 for 0, 1 for positive, -1 for negative (inline: every driver's steering sign, every frame).
    static float Sign(float t) { return t == 0.0f ? 0.0f : (t > 0.0f ? 1.0f : -1.0f); }
    /// The index `step` places on from `currentIPosition` in a list of |countList| entries, wrapping
    /// both ways: |(current + n + step rem n) rem n|. Throws std::domain_error when countList is 0.
    static int LoopStepCalculate(int countList, int currentIPosition, int step);
    /// Binary search in an ascending list: for list[i] ≤ value < list[i+1], (i, i+1, list[i],
    /// list[i+1]); (-1, -1, 0, 0) for an empty list. Below the first element both sides are the
    /// first, at or above the last both are the last.
    static PrevNext FindPrevNext(const std::vector<float>& list, float value);
    /// The same over an array.
    template <std::size_t N>
    static PrevNext FindPrevNext(const std::array<float, N>& list, float value) {
        return FindPrevNext(list.data(), static_cast<int>(N), value);
    }

    // Geometric.
    /// Quadratic Bezier point, t not clamped.
    static Engine::Vector3 Bezier(float t, const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2);
    /// Cubic Bezier point, t not clamped.
    static Engine::Vector3 Bezier(float t, const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                  const Engine::Vector3& p3);
    /// Where the line through A and B meets the line through C and D; parallel lines log "Hai duong
    /// thang song song!!" and give the largest float in both coordinates.
    static Engine::Vector2 GiaoDiem2DuongThang(const Engine::Vector2& A, const Engine::Vector2& B, const Engine::Vector2& C,
                                               const Engine::Vector2& D);
    /// (−y, x, 0); (z, 0, 0) for a vector along z alone.
    static Engine::Vector3 PerpendicularXY(const Engine::Vector3& vector3);
    /// Same as PerpendicularXY.
    static Engine::Vector3 GetPerpendicularXY(const Engine::Vector3& dir) { return PerpendicularXY(dir); }
    /// Tilts `dir` by `angle` towards its normalised PerpendicularXY (length |dir| / cos(angle)),
    /// then turns it about `dir` by `angleQuanhDir`.
    static Engine::Vector3 RotateVector(const Engine::Vector3& dir, float angle, float angleQuanhDir);

    // Random, on the engine's shared source.
    /// Uniform in [minMax.x, minMax.y].
    static float RandomMinMax(const Engine::Vector2& minMax);
    /// True with `percent` % chance: percent ≥ a whole number drawn from 1 to 100.
    static bool RandomPercent(int percent);
    /// True when percent ≥ a float drawn from [0, 100].
    static bool RandomPercent(float percent);
    /// An element at a uniform index; throws std::out_of_range for an empty collection.
    template <typename T>
    static const T& RandomSelect(const std::vector<T>& numbers) {
        if (numbers.empty()) throw std::out_of_range("RandomSelect of an empty list");
        return numbers[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(numbers.size())))];
    }
    /// The same over an array.
    template <typename T, std::size_t N>
    static const T& RandomSelect(const std::array<T, N>& numbers) {
        if constexpr (N == 0)
            throw std::out_of_range("RandomSelect of an empty array");
        else
            return numbers[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(N)))];
    }
    /// One of the enumeration's declared values (EnumValues<T>), each equally likely.
    template <typename T>
    static T RandomEnum() {
        return RandomSelect(EnumValues<T>::values);
    }

    // Timed routines. Each starts a routine on `owner` and returns its handle; the routine ends
    // when the owner's object is deactivated or destroyed, or when stopped through the handle.
    // Callbacks that are not set are skipped.
    /// After `delay`: OnUpdate(0), then every frame while the time since the start does not exceed
    /// `duration` OnUpdate(elapsed / duration clamped to 0..1), then OnUpdate(1) and OnComplete.
    static Engine::RoutineHandle UpdateDuration(Engine::Component& owner, float duration, float delay, std::function<void(float)> OnUpdate,
                                                std::function<void()> OnComplete);
    /// After `delay`, every frame whose time has reached the due time (first: the end of the delay),
    /// moves the due time on by `repeatTime` and calls OnRepeat with the count so far; at most one
    /// call a frame. Runs until stopped.
    static Engine::RoutineHandle UpdateRepeat(Engine::Component& owner, float delay, float repeatTime, std::function<void(int)> OnRepeat);
    /// As above, but once `count` calls were made, calls OnComplete at the start of the next frame
    /// step (at once when count ≤ 0) and ends.
    static Engine::RoutineHandle UpdateRepeat(Engine::Component& owner, float delay, int count, float repeatTime,
                                              std::function<void(int)> OnRepeat, std::function<void()> OnComplete);
    /// As the first UpdateRepeat, each interval drawn from [repeatTimeMin, repeatTimeMax] when a
    /// call is made.
    static Engine::RoutineHandle UpdateRepeat(Engine::Component& owner, float delay, float repeatTimeMin, float repeatTimeMax,
                                              std::function<void(int)> OnRepeat);
    /// After `delay`, calls OnUpdate every frame until stopped.
    static Engine::RoutineHandle UpdateInfinity(Engine::Component& owner, float delay, std::function<void()> OnUpdate);

private:
    static PrevNext FindPrevNext(const float* list, int count, float value);
};

}  // namespace Vexor::Drivora2
