/*
 * Drives a trail on a moving object through frames of 1/60 second and counts the points it keeps
 * while moving, standing still, after emitting stops and after a clear.
 */
#include "engine/render/TrailRenderer.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

using TrailRendererTest = EngineTest;

TEST_F(TrailRendererTest, KeepsThePointsOfItsDisplayTimeWhileEmitting) {
    GameObject& car = GameObject::Create("Car");
    TrailRenderer& trail = car.AddComponent<TrailRenderer>();
    trail.time = 0.06f;  // a point lives 3.6 frames at 60 per second
    for (int i = 0; i < 10; ++i) {
        car.SetPosition({static_cast<float>(i), 0, 0});
        Loop::Advance(1, 1.0 / 60.0);
    }
    // The points at x = 6 to 9 are 3 to 0 frames old and stay; x = 5, at 4 frames, is past 3.6.
    // Index 0 is the oldest.
    EXPECT_EQ(trail.PositionCount(), 4);
    EXPECT_EQ(trail.GetPosition(3), (Vector3{9, 0, 0}));

    Loop::Advance(1, 1.0 / 60.0);  // standing still adds nothing; the oldest point ages out
    EXPECT_EQ(trail.PositionCount(), 3);
    EXPECT_EQ(trail.GetPosition(2), (Vector3{9, 0, 0}));
    trail.emitting = false;
    car.SetPosition({20, 0, 0});
    // Five frames outlast the 3.6 a point lives.
    Loop::Advance(5, 1.0 / 60.0);
    EXPECT_EQ(trail.PositionCount(), 0);

    trail.emitting = true;
    Loop::Advance(1, 1.0 / 60.0);
    EXPECT_EQ(trail.PositionCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
}
