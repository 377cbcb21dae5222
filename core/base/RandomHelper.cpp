/*
 * Makes the draws that need no template, all on Engine::Random. The ranges' GetRandomValue methods
 * pass themselves to RandomInRange, so the handling of the upper bound stays in one place.
 */
#include "core/base/RandomHelper.h"

#include <climits>

#include "engine/math/Mathf.h"

namespace Vexor::Lib::Helper {

// The draw is 1 to 100, so 0 never passes, 30 passes on 30 of 100 draws and 100 always passes.
bool RandomHelper::RandomWithProbability(int value) { return value >= Engine::Random::Range(1, 101); }

bool RandomHelper::RandomWithProbability(float value) { return value >= Engine::Random::Range(0.0f, 100.0f); }

// With weights 20 and 30, draws 1 to 20 give index 0, 21 to 50 give 1, and 51 to 100 give -1.
int RandomHelper::RandomWithProbability(const std::vector<int>& probabilities) {
    return FirstReaching(probabilities, Engine::Random::Range(1, 101), [](int w) { return w; });
}

int RandomHelper::RandomInRange(const RangeIntValue& range) {
    // The upper end is included; at INT_MAX the draw is shifted down by one to stay in range.
    if (range.endValue < INT_MAX) return Engine::Random::Range(range.startValue, range.endValue + 1);
    // Here start - 1 would overflow, so the full int range is drawn without INT_MAX itself.
    if (range.startValue == INT_MIN) return Engine::Random::Range(range.startValue, range.endValue);
    // From 5 to INT_MAX, this draws 4 to INT_MAX - 1 and adds 1.
    return Engine::Random::Range(range.startValue - 1, range.endValue) + 1;
}

float RandomHelper::RandomInRange(const RangeFloatValue& range) { return RandomInRange(range.startValue, range.endValue); }

float RandomHelper::RandomInRange(float min, float max) { return Engine::Random::Range(min, max); }

float RangeFloatValue::GetRandomValue() const { return RandomHelper::RandomInRange(*this); }

// Ratios outside 0 to 1 stop at the ends; from 10 to 20, a ratio of 0.25 gives 12.5.
float RangeFloatValue::GetRatioValue(float ratio) const { return startValue + Engine::Mathf::Clamp01(ratio) * (endValue - startValue); }

int RangeIntValue::GetRandomValue() const { return RandomHelper::RandomInRange(*this); }

}  // namespace Vexor::Lib::Helper
