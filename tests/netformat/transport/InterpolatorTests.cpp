// Buffered interpolation of float and rotation samples: which samples an update takes, the span
// and the eased value, the reset past too many samples, and the two errors.
#include <gtest/gtest.h>

#include <stdexcept>

#include "netformat/transport/BufferedLinearInterpolator.h"

using Engine::Quaternion;
using TQNetwork::BufferedLinearInterpolatorFloat;
using TQNetwork::BufferedLinearInterpolatorQuaternion;

namespace {

// The yaw (degrees) of a rotation about y.
float Yaw(const Quaternion& q) { return q.eulerAngles().y; }

TEST(BufferedInterpolator, TakesSamplesByTheServerTimeAndEasesTowardTheSpan) {
    BufferedLinearInterpolatorFloat f;
    EXPECT_EQ(TQNetwork::BufferedLinearInterpolator<float>::k_SmallValue, 9.999999439624929E-11);
    EXPECT_EQ(f.BufferCapacity(), 100u);
    EXPECT_TRUE(f.InvalidState());
    f.AddMeasurement(0, 1.0);
    f.AddMeasurement(10, 2.0);
    EXPECT_FALSE(f.InvalidState());

    // The render time one tick of 60 before 1.2: only the first sample has been reached.
    EXPECT_EQ(f.Update(0.05f, 1.2, 60), 0.0f);
    EXPECT_EQ(f.StartTimeConsumed(), 1.0);
    EXPECT_EQ(f.EndTimeConsumed(), 1.0);
    EXPECT_EQ(f.BufferedCount(), 1);

    // A sample not newer than the span taken is dropped.
    f.AddMeasurement(5, 1.0);
    EXPECT_EQ(f.BufferedCount(), 1);

    // Span 1..2 at t 0.5: target 5, shown halfway (0.05 s of the 0.1 s easing) from 0.
    EXPECT_FLOAT_EQ(f.Update(0.05f, 1.5, 2.1), 2.5f);
    EXPECT_EQ(f.StartTimeConsumed(), 1.0);
    EXPECT_EQ(f.EndTimeConsumed(), 2.0);
    // t 1.5: the float target is limited to the span's end, 10.
    EXPECT_FLOAT_EQ(f.Update(0.05f, 2.5, 2.6), 6.25f);
    // t 3.5 falls back to 1: target 10 again.
    EXPECT_FLOAT_EQ(f.Update(0.05f, 4.5, 4.6), 8.125f);
    EXPECT_FLOAT_EQ(f.GetInterpolatedValue(), 8.125f);
}

TEST(BufferedInterpolator, TheRotationFormExtrapolatesUpToThreeSpans) {
    BufferedLinearInterpolatorQuaternion q;
    q.AddMeasurement(Quaternion::Euler(0, 0, 0), 1.0);
    q.AddMeasurement(Quaternion::Euler(0, 90, 0), 2.0);
    // A time step of 0.1 s shows the target itself.
    q.Update(0.1f, 1.2 - 1.0 / 60, 1.2);
    EXPECT_NEAR(Yaw(q.Update(0.1f, 1.5, 2.1)), 45.0f, 1e-3f);
    EXPECT_NEAR(Yaw(q.Update(0.1f, 2.5, 2.6)), 135.0f, 1e-3f);
    EXPECT_NEAR(Yaw(q.Update(0.1f, 4.5, 4.6)), 90.0f, 1e-3f);
}

TEST(BufferedInterpolator, OneUpdateTakingBothSamplesSpansTheNewestAlone) {
    BufferedLinearInterpolatorFloat f;
    f.AddMeasurement(0, 1.0);
    f.AddMeasurement(10, 2.0);
    EXPECT_FLOAT_EQ(f.Update(0.1f, 2.2 - 1.0 / 60, 2.2), 10.0f);
    EXPECT_EQ(f.StartTimeConsumed(), 2.0);
    EXPECT_EQ(f.EndTimeConsumed(), 2.0);
    EXPECT_EQ(f.BufferedCount(), 0);
}

TEST(BufferedInterpolator, MoreThanAHundredSamplesBetweenUpdatesResetToTheNewest) {
    BufferedLinearInterpolatorFloat f;
    for (int i = 1; i <= 101; ++i) f.AddMeasurement(static_cast<float>(i), i);
    EXPECT_EQ(f.GetInterpolatedValue(), 101.0f);
    EXPECT_FALSE(f.InvalidState());
    EXPECT_EQ(f.BufferedCount(), 0);
    f.AddMeasurement(102, 102);
    EXPECT_EQ(f.BufferedCount(), 1);
    EXPECT_EQ(f.BufferCapacity(), 100u);
}

TEST(BufferedInterpolator, AFullBufferNeverGrows) {
    // Samples far ahead of the server's time are never taken; the buffer stays at its room.
    BufferedLinearInterpolatorFloat f;
    f.ResetTo(0, 1.0);
    for (int frame = 0; frame < 5; ++frame) {
        for (int i = 0; i < 50; ++i) f.AddMeasurement(1, 1000.0 + frame * 50 + i);
        f.Update(0.016f, 1.0, 1.0 + frame);
        EXPECT_LE(f.BufferedCount(), 100);
    }
    EXPECT_EQ(f.BufferCapacity(), 100u);
}

TEST(BufferedInterpolator, AFrameLongerThanTheEasingGoesPastTheTarget) {
    BufferedLinearInterpolatorFloat f;
    f.ResetTo(0, 1.0);
    f.AddMeasurement(10, 2.0);
    EXPECT_FLOAT_EQ(f.Update(0.15f, 2.0, 2.0), 15.0f);
}

TEST(BufferedInterpolator, RaisesItsTwoErrors) {
    BufferedLinearInterpolatorFloat f;
    try {
        f.Update(0.05f, 1.0, 1.0);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "trying to update interpolator when no data has been added to it yet");
    }
    f.AddMeasurement(0, 1.0);
    f.AddMeasurement(10, 2.0);
    f.Update(0.05f, 1.0, 1.2);
    f.Update(0.05f, 1.5, 2.1);
    // A render time before the span's start (and so before its end: nothing is taken).
    try {
        f.Update(0.05f, 0.5, 3.0);
        ADD_FAILURE() << "no error";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "t = -0.5 but must be >= 0. range 1, RenderTime 0.5, Start time 1, end time 2");
    }
}

}  // namespace
