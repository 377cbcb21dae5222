#pragma once
// Every draw of the game: uniform picks, percent checks, weighted draws, ranges and shuffles,
// all on the engine's shared random source (integer draws exclude their upper bound, float
// draws include both ends).
#include <algorithm>
#include <optional>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/base/RangeValue.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace Vexor::Lib::Helper {

/// One entry of an integer-weighted draw.
class IProbability {
public:
    virtual ~IProbability() = default;
    /// Percentage weight.
    virtual int GetProbabilities() const = 0;
};

/// One entry of a float-weighted draw.
class IFloatProbability {
public:
    virtual ~IFloatProbability() = default;
    /// Percentage weight.
    virtual float GetProbabilities() const = 0;
};

/// The game's random draws.
class RandomHelper {
public:
    /// One element drawn with equal chance, drawn again while it is in `blackList`; nullopt for an
    /// empty list or when the black list holds every element.
    template <typename T>
    static std::optional<T> RandomInCollection(const std::vector<T>& list, const std::vector<T>& blackList = {}) {
        if (list.empty()) return std::nullopt;
        if (!blackList.empty() && std::all_of(list.begin(), list.end(), [&](const T& e) { return Contains(blackList, e); }))
            return std::nullopt;
        for (;;) {
            const T& picked = list[Pick(list.size())];
            if (!Contains(blackList, picked)) return picked;
        }
    }
    /// `number` picks in order, each drawn again while blacklisted or, without `duplicate`, while
    /// its index was already picked. nullopt (logged) when the picks cannot all be made.
    template <typename T>
    static std::optional<std::vector<T>> RandomInCollection(const std::vector<T>& list, int number, bool duplicate,
                                                            const std::vector<T>& blackList = {}) {
        const auto wanted = static_cast<std::size_t>(std::max(number, 0));
        const auto eligible =
            static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [&](const T& e) { return !Contains(blackList, e); }));
        if (duplicate ? (wanted > 0 && eligible == 0) : eligible < wanted) {
            Engine::Log::Error("Can't Random Collection because out of range");
            return std::nullopt;
        }
        std::vector<T> result;
        std::vector<bool> used(list.size(), false);
        for (int n = 0; n < number; ++n) {
            std::size_t index;
            do index = Pick(list.size());
            while (Contains(blackList, list[index]) || (!duplicate && used[index]));
            used[index] = true;
            result.push_back(list[index]);
        }
        return result;
    }

    /// True with `value` percent chance: draws 1 to 100 and passes when value is at least the draw.
    static bool RandomWithProbability(int value);
    /// True when `value` is at least a float drawn from 0 to 100.
    static bool RandomWithProbability(float value);
    /// The index drawn by percentage weights (running sums against a draw of 1 to 100); -1 when
    /// the draw falls past the last entry.
    static int RandomWithProbability(const std::vector<int>& probabilities);
    /// The entry drawn by its percentage weight, or nullptr.
    template <typename T>
    requires std::is_base_of_v<IProbability, T>
    static T* RandomWithProbability(const std::vector<T*>& probabilities) {
        const int index =
            FirstReaching(probabilities, Engine::Random::Range(1, 101), [](const T* e) { return e ? e->GetProbabilities() : 0; });
        return index < 0 ? nullptr : probabilities[static_cast<std::size_t>(index)];
    }
    /// The entry drawn by its float percentage weight against a float drawn from 0 to 100, or nullptr.
    template <typename T>
    requires std::is_base_of_v<IFloatProbability, T>
    static T* RandomWithFloatProbability(const std::vector<T*>& probabilities) {
        const int index =
            FirstReaching(probabilities, Engine::Random::Range(0.0f, 100.0f), [](const T* e) { return e ? e->GetProbabilities() : 0.0f; });
        return index < 0 ? nullptr : probabilities[static_cast<std::size_t>(index)];
    }

    /// An integer from startValue to endValue, both included.
    static int RandomInRange(const RangeIntValue& range);
    /// A float from startValue to endValue, both included.
    static float RandomInRange(const RangeFloatValue& range);
    static float RandomInRange(float min, float max);

    /// Shuffles in place: while n > 1, draw j in [0, n), then swap j with n - 1.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()); n > 1;) {
            const int j = Engine::Random::Range(0, n);
            --n;
            std::swap(list[j], list[n]);
        }
    }
    /// Shuffles `array` and applies the same swaps to `array1`, which must be at least as long
    /// (otherwise both stay as they are, with an error).
    template <typename T, typename U>
    static void Shuffle(std::vector<T>& array, std::vector<U>& array1) {
        if (array1.size() < array.size()) {
            Engine::Log::Error("Can't Shuffle because the second array is shorter");
            return;
        }
        for (int n = static_cast<int>(array.size()); n > 1;) {
            const int j = Engine::Random::Range(0, n);
            --n;
            std::swap(array[j], array[n]);
            std::swap(array1[j], array1[n]);
        }
    }

private:
    /// Index of the first entry whose running sum of weights, its own included, reaches `draw`; -1 when none does.
    template <typename E, typename W, typename Weight>
    static int FirstReaching(const std::vector<E>& entries, W draw, Weight weight) {
        std::conditional_t<std::is_integral_v<W>, long long, W> sum{};  // wide enough for any authored weights
        for (std::size_t i = 0; i < entries.size(); ++i) {
            sum += weight(entries[i]);
            if (sum >= draw) return static_cast<int>(i);
        }
        return -1;
    }
    static std::size_t Pick(std::size_t count) { return static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(count))); }
    template <typename T>
    static bool Contains(const std::vector<T>& list, const T& e) {
        return std::find(list.begin(), list.end(), e) != list.end();
    }
};

}  // namespace Vexor::Lib::Helper

namespace Vexor::Utilities {

/// A shuffler on a source of its own; nothing in the game calls it.
class Randomizer {
public:
    /// Shuffles in place (for i from 0 to count - 2, swap i with a j drawn in [i, count)) and returns the list.
    template <typename T>
    static std::vector<T>& Randomize(std::vector<T>& list) {
        std::mt19937 source{std::random_device{}()};
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            std::uniform_int_distribution<std::size_t> draw(i, list.size() - 1);
            std::swap(list[i], list[draw(source)]);
        }
        return list;
    }
};

}  // namespace Vexor::Utilities
