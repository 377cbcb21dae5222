/*
 * Cuts the time to whole hundredths, then splits that one integer into clock text.
 */
#include "core/base/FormatSecondsScript.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/platform/Format.h"

std::string FormatSecondsScript::FormatSeconds(float elapsed) {
    const float hundredths = elapsed * 100.0f;  // single precision, as the clock counts
    // 2147483520 is the largest float below 2^31, so the cast cannot overflow; NaN and infinities
    // give 0.
    const int h = std::isfinite(hundredths) ? static_cast<int>(std::clamp(hundredths, -2147483520.0f, 2147483520.0f)) : 0;
    return Engine::Format("{0:D2}:{1:D2}.{2:D2}", h / 6000, (h % 6000) / 100, h % 100);
}
