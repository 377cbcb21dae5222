/*
 * Turns a tween's eased progress into alphas, rotations, typed text, punches and shakes. Capture
 * must run before Apply: it reads the start through the getter, and Apply then works from that
 * stored start, so rounding does not build up from step to step. Alpha and rotation add the run
 * number to the progress and so carry on over incremental loops. Text, punch and shake ignore it
 * and begin again each run.
 */
#include "engine/tween/TweenPlugins.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "engine/platform/Utf8.h"

namespace Engine::detail {
namespace {

// Splits UTF-8 text into code points; a stray byte stands alone.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = Utf8::SequenceLength(text, i);
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// The default case serves All; Apply handles None and Custom before it gets here.
const std::string& ScrambleSet(ScrambleMode mode) {
    static const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    static const std::string numerals = "0123456789";
    static const std::string all = upper + lower + numerals;
    switch (mode) {
        case ScrambleMode::Uppercase: return upper;
        case ScrambleMode::Lowercase: return lower;
        case ScrambleMode::Numerals: return numerals;
        default: return all;
    }
}

Vector3 RandomDirection() {
    for (int i = 0; i < 8; ++i) {
        const Vector3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        // Drops vectors shorter than about 0.01, whose direction would be unreliable; after eight
        // such draws a fixed axis is returned, so the loop is bounded.
        if (v.sqrMagnitude() > 0.0001f) return v.normalized();
    }
    return Vector3::right;
}

}  // namespace

void AlphaPlugin::Capture(bool relative) {
    start = get().a;
    end = relative ? start + target : target;
}

void AlphaPlugin::Apply(float eased, std::int64_t run, bool snapping) {
    Color c = get();
    // From 0.2 to 0.5, progress 0.5 in run 1 gives 0.2 + 0.3 * 1.5 = 0.65.
    c.a = start + (end - start) * (eased + static_cast<float>(run));
    if (snapping) c.a = std::round(c.a);
    set(c);
}

void RotationPlugin::Capture(bool relative) {
    start = get();
    startEuler = start.eulerAngles();
    switch (mode) {
        // Takes the short way round on each axis: from 350 to 10 the change is +20, not -340. A
        // relative target is used as given.
        case RotateMode::Fast:
            if (relative) {
                change = target;
            } else {
                change = {Mathf::DeltaAngle(startEuler.x, target.x), Mathf::DeltaAngle(startEuler.y, target.y),
                          Mathf::DeltaAngle(startEuler.z, target.z)};
            }
            break;
        // Keeps whole turns: from 0 to 720 the change is 720, two full turns.
        case RotateMode::FastBeyond360: change = relative ? target : target - startEuler; break;
        case RotateMode::WorldAxisAdd:
        // The angles are an addition by definition, so `relative` makes no difference here.
        case RotateMode::LocalAxisAdd: change = target; break;
    }
}

void RotationPlugin::Apply(float eased, std::int64_t run, bool) {
    const float k = eased + static_cast<float>(run);
    switch (mode) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360: set(Quaternion::Euler(startEuler + change * k)); break;
        // The order of the product picks the axes: a turn on the left of start acts about the
        // outer axes, one on the right about the object's own.
        case RotateMode::WorldAxisAdd: set(Quaternion::Euler(change * k) * start); break;
        case RotateMode::LocalAxisAdd: set(start * Quaternion::Euler(change * k)); break;
    }
}

// Valid only after Capture has set the change.
float RotationPlugin::Distance() const { return change.magnitude(); }

TextPlugin::TextPlugin(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endText, TextOptions opts)
    : get(std::move(getter)), set(std::move(setter)), target(std::move(endText)), options(std::move(opts)) {
    // Reads the members, since the parameters have already been moved from.
    const std::vector<std::string> chars = CodePoints(target);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // "<b>Hi</b>" becomes the units <b>, H, i, </b> with a visibleCount of 2. A "<" that meets
        // another "<" or the end before any ">" is an ordinary character and takes its time like
        // the rest.
        if (options.richText && chars[i] == "<") {
            std::size_t close = i + 1;
            while (close < chars.size() && chars[close] != ">" && chars[close] != "<") ++close;
            if (close < chars.size() && chars[close] == ">") {
                std::string tag;
                for (std::size_t k = i; k <= close; ++k) tag += chars[k];
                units.emplace_back(std::move(tag), true);
                i = close;
                continue;
            }
        }
        units.emplace_back(chars[i], false);
        ++visibleCount;
    }
}

void TextPlugin::Capture(bool) {
    startChars = CodePoints(get());
    // No real count is -1, so the first Apply after a capture gets past the early return and
    // writes.
    lastShown = -1;
}

void TextPlugin::Apply(float eased, std::int64_t, bool) {
    // Five characters at 0.5 show floor(2.5) = 2. The clamp holds eases that dip below 0, and from
    // 1 on the full count is used without rounding.
    const int shown =
        eased >= 1.0f ? visibleCount : std::clamp(static_cast<int>(std::floor(eased * static_cast<float>(visibleCount))), 0, visibleCount);
    // An empty custom set counts as no scrambling, so there is always a character to draw below.
    const bool scrambled =
        options.scramble != ScrambleMode::None && !(options.scramble == ScrambleMode::Custom && options.scrambleChars.empty());
    // Scrambled text is written each step even at the same count, because its random characters
    // change.
    if (shown == lastShown && !scrambled) return;
    lastShown = shown;
    std::string out;
    int visible = 0;
    for (const auto& [unit, isTag] : units) {
        // Stops at the next hidden character rather than at the count, so tags right after the
        // last shown one are still copied.
        if (!isTag && visible == shown) break;
        out += unit;
        if (!isTag) ++visible;
    }
    if (scrambled) {
        const std::vector<std::string> set =
            options.scramble == ScrambleMode::Custom ? CodePoints(options.scrambleChars) : CodePoints(ScrambleSet(options.scramble));
        for (int i = shown; i < visibleCount; ++i) out += set[Random::Range(0, static_cast<int>(set.size()))];
    } else {
        // the old text shows through where the new one has not reached yet
        const std::size_t until = std::min(startChars.size(), static_cast<std::size_t>(visibleCount));
        // Going from "Hello" to "Bye" with one character shown gives "B" + "el"; old characters
        // beyond the new length are never shown.
        for (std::size_t i = static_cast<std::size_t>(shown); i < until; ++i) out += startChars[i];
    }
    set(std::move(out));
}

void PunchPlugin::Apply(float eased, std::int64_t, bool snapping) {
    const float t = Mathf::Clamp01(eased);
    // Vibrato counts half waves. With 2 and elasticity 0.5, k is 0.75 at t = 0.25 and -0.125 at t
    // = 0.75. At t = 1 the decay is 0, which brings the value back to start.
    const float swing = std::sin(Mathf::PI * static_cast<float>(std::max(1, vibrato)) * t);
    const float decay = 1.0f - t;
    const float k = swing >= 0.0f ? swing * decay : swing * decay * Mathf::Clamp01(elasticity);
    const Vector3 v = start + punch * k;
    set(snapping ? ValueMath<Vector3>::Snap(v) : v);
}

ShakePlugin::ShakePlugin(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
                         int vibrato, float randomness, bool fadeOut)
    : get(std::move(getter)), set(std::move(setter)) {
    // vibrato is in shakes per second
    const int count = std::clamp(static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)), 2, 10000);
    const float spread = Mathf::Clamp(randomness, 0.0f, 180.0f);
    Vector3 direction = RandomDirection();
    for (int i = 0; i < count; ++i) {
        // Each point lies opposite the one before, turned by at most the spread; a spread of 0
        // shakes along one line.
        if (i > 0) direction = Quaternion::AngleAxis(Random::Range(-spread, spread), RandomDirection()) * -direction;
        // With five points the fade runs 1, 0.8, 0.6, 0.4, 0.2.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        offsets.push_back(Vector3::Scale(direction, strength) * fade);
    }
    offsets.push_back(Vector3::zero);
}

void ShakePlugin::Apply(float eased, std::int64_t, bool snapping) {
    const float t = Mathf::Clamp01(eased);
    const int n = static_cast<int>(offsets.size());
    const float p = t * static_cast<float>(n);
    // Each offset ends one of n equal stretches, the first of which leaves from zero. With 6
    // offsets, t = 0.25 gives p = 1.5, halfway between offsets 0 and 1. At t = 1 the min keeps j
    // on the last offset, reached in full.
    const int j = std::min(static_cast<int>(p), n - 1);
    const Vector3 from = j == 0 ? Vector3::zero : offsets[static_cast<std::size_t>(j - 1)];
    const Vector3 v = start + Vector3::LerpUnclamped(from, offsets[static_cast<std::size_t>(j)], p - static_cast<float>(j));
    set(snapping ? ValueMath<Vector3>::Snap(v) : v);
}

}  // namespace Engine::detail
