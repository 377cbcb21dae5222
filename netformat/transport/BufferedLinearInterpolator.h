#pragma once
// Buffered interpolation of a value that arrives over the network as samples stamped with their
// sent time: the samples wait until the server's time reaches them, the last two taken span the
// interpolation by the render time, and the shown value eases toward that target.
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Format.h"

namespace TQNetwork {

/// The value a new interpolator starts from: 0 (for a rotation, the all-zero quaternion).
template <typename T>
constexpr T InterpolatorZero() {
    return T{};
}
template <>
constexpr Engine::Quaternion InterpolatorZero<Engine::Quaternion>() {
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

/// Turns samples of one value, each with its sent time (s), into a smoothly moving value one
/// step behind them. The concrete forms give the two interpolations.
template <typename T>
class BufferedLinearInterpolator {
public:
    /// One sample: its value and sent time (s).
    struct BufferedItem {
        T Item = InterpolatorZero<T>();
        double TimeSent = 0;
    };

    // A span between two samples must be longer than this (s) to be interpolated.
    static constexpr double k_SmallValue = 9.999999439624929E-11;
    // Samples accepted between two updates.
    static constexpr int k_BufferCountLimit = 100;

    BufferedLinearInterpolator() { m_Buffer.reserve(k_BufferCountLimit); }
    virtual ~BufferedLinearInterpolator() = default;

    /// start + (end - start) by time; the float form does not limit the time.
    virtual T Interpolate(T start, T end, float time) = 0;
    /// start + (end - start) by time; the float form limits the time to 0..1.
    virtual T InterpolateUnclamped(T start, T end, float time) = 0;

    /// True while no sample waits and none was ever taken.
    bool InvalidState() const { return m_Buffer.empty() && m_LifetimeConsumedCount == 0; }

    /// Jumps to a value: the span collapses on it and the buffer is emptied.
    void ResetTo(T targetValue, double serverTime) {
        m_LifetimeConsumedCount = 1;
        m_InterpStartValue = targetValue;
        m_InterpEndValue = targetValue;
        m_CurrentInterpValue = targetValue;
        m_Buffer.clear();
        m_EndTimeConsumed = 0.0;
        m_StartTimeConsumed = 0.0;
        Update(0, serverTime, serverTime);
    }

    /// Takes the samples the server time has reached and eases the shown value toward the span's
    /// value at renderTime (s) by deltaTime / 0.1 s; returns the shown value. Throws
    /// std::logic_error before any sample or reset, std::overflow_error for a render time
    /// before the span's start.
    T Update(float deltaTime, double renderTime, double serverTime) {
        TryConsumeFromBuffer(renderTime, serverTime);
        if (InvalidState()) [[unlikely]]
            ThrowNoData();
        if (m_LifetimeConsumedCount >= 1) {
            float t = 1.0f;
            const double range = m_EndTimeConsumed - m_StartTimeConsumed;
            if (range > k_SmallValue) {
                t = static_cast<float>((renderTime - m_StartTimeConsumed) / range);
                if (t < 0.0f) [[unlikely]]
                    ThrowBeforeSpan(t, range, renderTime);
                if (t > 3.0f) t = 1.0f;
            }
            const T target = SpanValue(m_InterpStartValue, m_InterpEndValue, t);
            constexpr float maxInterpTime = 0.1f;  // s
            m_CurrentInterpValue = EasedValue(m_CurrentInterpValue, target, deltaTime / maxInterpTime);
        }
        m_NbItemsReceivedThisFrame = 0;
        return m_CurrentInterpValue;
    }

    /// Update with the render time one tick of tickRate before serverTime (s).
    T Update(float deltaTime, double serverTime, int tickRate) { return Update(deltaTime, serverTime - 1.0 / tickRate, serverTime); }

    /// Offers a sample sent at sentTime (s). One not newer than the span taken is dropped; past
    /// k_BufferCountLimit samples since the last update (or with the buffer full), a newer one
    /// resets the interpolator to itself.
    void AddMeasurement(T newMeasurement, double sentTime) {
        ++m_NbItemsReceivedThisFrame;
        // A full buffer (samples far ahead of the server's time that never get taken) is treated
        // as too many samples, so that it never grows.
        if (m_NbItemsReceivedThisFrame > k_BufferCountLimit || static_cast<int>(m_Buffer.size()) >= k_BufferCountLimit) {
            if (m_LastBufferedItemReceived.TimeSent < sentTime) {
                m_LastBufferedItemReceived = {newMeasurement, sentTime};
                ResetTo(newMeasurement, sentTime);
            }
            return;
        }
        if (sentTime > m_EndTimeConsumed || m_LifetimeConsumedCount == 0) {
            m_LastBufferedItemReceived = {newMeasurement, sentTime};
            m_Buffer.push_back(m_LastBufferedItemReceived);
        }
    }

    /// The shown value.
    T GetInterpolatedValue() const { return m_CurrentInterpValue; }

    /// The span taken: the older and newer sample's sent times (s).
    double StartTimeConsumed() const { return m_StartTimeConsumed; }
    double EndTimeConsumed() const { return m_EndTimeConsumed; }
    /// Samples waiting to be taken.
    int BufferedCount() const { return static_cast<int>(m_Buffer.size()); }
    /// Room of the buffer.
    std::size_t BufferCapacity() const { return m_Buffer.capacity(); }

private:
    // Walks the buffer from its last sample, taking every one the server time has reached; the
    // samples left keep their order.
    void TryConsumeFromBuffer(double renderTime, double serverTime) {
        if (renderTime < m_EndTimeConsumed || m_Buffer.empty()) return;
        int consumedCount = 0;
        bool haveTarget = false;  // a sample of this walk has become the span's end
        double targetTime = 0;
        for (auto it = m_Buffer.rbegin(); it != m_Buffer.rend(); ++it) {
            const BufferedItem& bufferedValue = *it;
            if (bufferedValue.TimeSent > serverTime) continue;
            if (!haveTarget || bufferedValue.TimeSent > targetTime) {
                if (m_LifetimeConsumedCount == 0) {
                    m_StartTimeConsumed = bufferedValue.TimeSent;
                    m_InterpStartValue = bufferedValue.Item;
                } else if (consumedCount == 0) {
                    m_StartTimeConsumed = m_EndTimeConsumed;
                    m_InterpStartValue = m_InterpEndValue;
                }
                if (bufferedValue.TimeSent > m_EndTimeConsumed) {
                    haveTarget = true;
                    targetTime = bufferedValue.TimeSent;
                    m_EndTimeConsumed = bufferedValue.TimeSent;
                    m_InterpEndValue = bufferedValue.Item;
                }
            }
            ++consumedCount;
            ++m_LifetimeConsumedCount;
        }
        if (consumedCount == static_cast<int>(m_Buffer.size())) {
            m_Buffer.clear();
        } else if (consumedCount > 0) {
            std::erase_if(m_Buffer, [serverTime](const BufferedItem& item) { return item.TimeSent <= serverTime; });
        }
    }

    // The errors of Update, built apart so that the frame step stays small.
    [[noreturn, gnu::noinline, gnu::cold]] static void ThrowNoData() {
        throw std::logic_error("trying to update interpolator when no data has been added to it yet");
    }
    [[noreturn, gnu::noinline, gnu::cold]] void ThrowBeforeSpan(float t, double range, double renderTime) const {
        throw std::overflow_error(Engine::Format("t = {0} but must be >= 0. range {1}, RenderTime {2}, Start time {3}, end time {4}", t,
                                                 range, renderTime, m_StartTimeConsumed, m_EndTimeConsumed));
    }

protected:
    // The two interpolations of T, called directly on the frame step: the float target is limited
    // to the span and its easing is not; a rotation is slerped without a limit both times.
    static T SpanValue(const T& start, const T& end, float time) {
        if constexpr (std::is_same_v<T, Engine::Quaternion>)
            return Engine::Quaternion::SlerpUnclamped(start, end, time);
        else
            return Engine::Mathf::Lerp(start, end, time);
    }
    static T EasedValue(const T& start, const T& end, float time) {
        if constexpr (std::is_same_v<T, Engine::Quaternion>)
            return Engine::Quaternion::SlerpUnclamped(start, end, time);
        else
            return Engine::Mathf::LerpUnclamped(start, end, time);
    }

private:
    T m_InterpStartValue = InterpolatorZero<T>();
    T m_CurrentInterpValue = InterpolatorZero<T>();
    T m_InterpEndValue = InterpolatorZero<T>();
    double m_EndTimeConsumed = 0;
    double m_StartTimeConsumed = 0;
    std::vector<BufferedItem> m_Buffer;
    BufferedItem m_LastBufferedItemReceived;
    int m_NbItemsReceivedThisFrame = 0;
    int m_LifetimeConsumedCount = 0;
};

/// Float samples: the target is limited to the span, the easing is not.
class BufferedLinearInterpolatorFloat final : public BufferedLinearInterpolator<float> {
public:
    float Interpolate(float start, float end, float time) override { return EasedValue(start, end, time); }
    float InterpolateUnclamped(float start, float end, float time) override { return SpanValue(start, end, time); }
};

/// Rotation samples: both interpolations are spherical without a limit on the time.
class BufferedLinearInterpolatorQuaternion final : public BufferedLinearInterpolator<Engine::Quaternion> {
public:
    Engine::Quaternion Interpolate(Engine::Quaternion start, Engine::Quaternion end, float time) override {
        return EasedValue(start, end, time);
    }
    Engine::Quaternion InterpolateUnclamped(Engine::Quaternion start, Engine::Quaternion end, float time) override {
        return SpanValue(start, end, time);
    }
};

}  // namespace TQNetwork
