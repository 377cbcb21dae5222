// Virtual cameras: the brain's cut by priority and activation, pose and lens copies, seeded noise.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/Volume.h"
#include "engine/spline/SmoothPath.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/VectorNear.h"

using namespace Engine;

namespace {

// Gives each test a camera tagged as the main one, with a brain on the same object. Tests make
// rigs, change them, run a frame so the brain can act, and then read the pose off the camera's
// object.
class VirtualCameraTest : public EngineTest {
protected:
    VirtualCameraTest() {
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        camera = &object.AddComponent<Camera>();
        brain = &object.AddComponent<CameraBrain>();
    }

    // Rigs made without a priority tie at 10, so between them the order of activation decides.
    static VirtualCamera& Rig(const char* name, const Vector3& position, int priority = 10) {
        GameObject& object = GameObject::Create(name);
        object.SetPosition(position);
        VirtualCamera& rig = object.AddComponent<VirtualCamera>();
        rig.Priority = priority;
        return rig;
    }

    // The brain moves the object that carries the camera, so this is what a rig's pose has become
    // after the last frame.
    Vector3 View() const { return camera->GetGameObject().Position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace

TEST_F(VirtualCameraTest, TheBrainCutsToTheHighestPriorityAndOfEqualOnesTheLastActivated) {
    VirtualCamera& a = Rig("A", {1, 0, 0});
    VirtualCamera& b = Rig("B", {2, 0, 0});
    Frames(1);
    EXPECT_EQ(View(), Vector3(2, 0, 0)) << "equal priority: the later one";
    EXPECT_EQ(brain->ActiveVirtualCamera.Get(), &b);

    // Off and on again with no frame between: this alone must move the rig to the end of the
    // order. B was created later and would still win if creation counted.
    a.SetEnabled(false);
    a.SetEnabled(true);  // activated again: now the last
    Frames(1);
    EXPECT_EQ(View(), Vector3(1, 0, 0));

    VirtualCamera& c = Rig("C", {3, 0, 0}, 5);
    Frames(1);
    EXPECT_EQ(View(), Vector3(1, 0, 0)) << "a lower priority never wins";
    // Priority is read again as frames run, so a plain assignment takes effect without switching
    // the rig off and on.
    c.Priority = 20;
    Frames(1);
    EXPECT_EQ(View(), Vector3(3, 0, 0));

    // Both rigs are taken out through their objects, while B below goes by its component's own
    // flag. Either one ends a rig's claim to the view, even C's with priority 20.
    c.GetGameObject().SetActive(false);
    a.GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(View(), Vector3(2, 0, 0)) << "only live rigs count";
    b.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(View(), Vector3(2, 0, 0)) << "with none live the camera stays";
    // The reference empties although the pose stays, so a caller must test it before use.
    EXPECT_FALSE(brain->ActiveVirtualCamera);
}

TEST_F(VirtualCameraTest, FollowAndLookAtPlaceTheViewAndTheLensIsCopied) {
    GameObject& car = GameObject::Create("Car");
    car.SetPosition({10, 0, 0});
    car.SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    VirtualCamera& rig = Rig("Rig", {0, 0, 0});
    rig.Follow = Ref<GameObject>(car);
    rig.LookAt = Ref<GameObject>(car);
    // The offset turns with the car. A yaw of 90 degrees takes (0, 2, -5) to (-5, 2, 0), which
    // puts the view at (10, 0, 0) + (-5, 2, 0) = (5, 2, 0).
    rig.followOffset = {0, 2, -5};
    // The values are field of view, near plane and far plane, as the checks on the camera below
    // show.
    rig.lens = {75.0f, 0.5f, 600.0f};
    Frames(1);
    ExpectNear(View(), {5, 2, 0}, 1e-4f);
    // The way from the view at (5, 2, 0) to the car at (10, 0, 0) is (5, -2, 0), so the camera
    // looks down at the car and does not just copy its heading.
    ExpectNear(camera->GetGameObject().Rotation() * Vector3::forward, Vector3(5, -2, 0).normalized(), 1e-4f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 75.0f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 600.0f);

    // One frame is enough to catch up with the whole jump of 10: the follow has no lag here.
    car.SetPosition({20, 0, 0});
    Frames(1);
    ExpectNear(View(), {15, 2, 0}, 1e-4f);
}

TEST_F(VirtualCameraTest, NoiseShakesTheViewWithinItsAmplitudesAndRepeatsForASeed) {
    // Runs one shaking rig from creation to removal and returns the view of each frame with the
    // largest sideways shift. The rig stands at the origin and follows nothing, so any position
    // read is noise alone.
    auto shake = [this](std::uint32_t seed, float amplitudeGain, int frames) {
        VirtualCamera& rig = Rig("Shaky", {0, 0, 0});
        CameraNoise& noise = rig.GetGameObject().AddComponent<CameraNoise>();
        noise.SetSeed(seed);
        noise.AmplitudeGain = amplitudeGain;
        // An axis is given as frequency, amplitude and a flag for a constant wave. Amplitudes add
        // up over the channels: x can reach 0.5 + 0.5 = 1, y only 0.25, and z stays still. The
        // limits checked after the loop come from these sums.
        noise.profile.PositionNoise = {{{2.0f, 0.5f}, {3.0f, 0.25f}, {}}, {{1.0f, 0.5f}, {}, {}}};
        // Only the second axis turns, which is yaw, by up to 2 degrees.
        noise.profile.OrientationNoise = {{{}, {4.0f, 2.0f}, {}}};
        std::vector<Vector3> views;
        float largestX = 0, largestY = 0, largestYaw = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            views.push_back(View());
            largestX = std::max(largestX, std::abs(View().x));
            largestY = std::max(largestY, std::abs(View().y));
            const float yaw = camera->GetGameObject().Rotation().eulerAngles().y;
            // A small turn to the other side can read as nearly a full circle: 359 counts as
            // min(359, 1) = 1 degree.
            largestYaw = std::max(largestYaw, std::min(yaw, 360.0f - yaw));
        }
        // The limits scale with the gain, so at gain 0 just the rounding allowance is left.
        EXPECT_LE(largestX, 1.0f * amplitudeGain + 1e-4f);
        EXPECT_LE(largestY, 0.25f * amplitudeGain + 1e-4f);
        EXPECT_LE(largestYaw, 2.0f * amplitudeGain + 1e-3f);
        // The rig must be gone before the next run makes its own of the same priority, and the
        // extra frame lets the brain notice. Each run then starts with a new noise stage and its
        // clock at the beginning.
        DestroyNow(rig.GetGameObject());
        Frames(1);
        return std::pair{views, largestX};
    };
    // Two seconds' worth of frames at 60 per second give the noise room to move well away from
    // zero, so the lower limit below means something.
    const auto [first, firstLargest] = shake(7, 1.0f, 120);
    EXPECT_GT(firstLargest, 0.1f) << "the view shakes";
    EXPECT_EQ(shake(7, 1.0f, 120).first, first) << "the same seed shakes alike";
    EXPECT_NE(shake(8, 1.0f, 120).first, first);
    EXPECT_EQ(shake(7, 0.0f, 30).second, 0.0f) << "no amplitude gain, no shake";
}

TEST_F(VirtualCameraTest, AConstantChannelIsACosineAndTheFrequencyGainSpeedsItsClock) {
    GameObject& object = GameObject::Create("Noise");
    CameraNoise& noise = object.AddComponent<CameraNoise>();
    noise.profile.PositionNoise = {{{1.0f, 2.0f, true}, {}, {}}};
    // The phase at the start is not assumed. The test only compares this value with later ones.
    const float start = noise.PositionOffset().x;
    noise.Advance(1.0f);  // one whole cycle at 1 Hz
    EXPECT_NEAR(noise.PositionOffset().x, start, 1e-4f);
    noise.FrequencyGain = 2.0f;
    noise.Advance(0.125f);  // a quarter cycle on the doubled clock
    const float quarter = noise.PositionOffset().x;
    // With 0.125 s at gain 2 and 1 Hz the wave moves on by 0.25 cycle. That turns 2 cos(p) into -2
    // sin(p), and the two squares add up to 4 whatever the phase p is.
    EXPECT_NEAR(start * start + quarter * quarter, 4.0f, 1e-3f) << "a cosine and its sine of amplitude 2";
    noise.FrequencyGain = 0.0f;
    noise.Advance(10.0f);
    EXPECT_FLOAT_EQ(noise.PositionOffset().x, quarter) << "no frequency gain stops the clock";
}

TEST_F(VirtualCameraTest, NoiseReadEveryFrameEqualsNoiseReadAfreshToTheBit) {
    // A stage read after every change against one made anew and run through the same clock: the
    // parts it keeps between reads must follow steps of the clock, seeds, channels and gains.
    GameObject& object = GameObject::Create("Noise");
    CameraNoise& kept = object.AddComponent<CameraNoise>();
    kept.SetSeed(3);
    kept.profile.PositionNoise = {{{1.5f, 0.5f}, {0.7f, 0.25f}, {2.0f, 1.0f, true}}};
    kept.profile.OrientationNoise = {{{}, {4.0f, 2.0f}, {}}};
    std::vector<std::pair<float, float>> clock;  // gain and seconds of each advance since the seed
    // The gain is stored with each step because later changes alter it, and a replay needs the one
    // in force at the time.
    const auto advance = [&](float seconds) {
        kept.Advance(seconds);
        clock.emplace_back(kept.FrequencyGain, seconds);
    };
    // A new seed starts the clock again, so steps taken before it must not be replayed on the
    // fresh stage.
    const auto seed = [&](std::uint32_t value) {
        kept.SetSeed(value);
        clock.clear();
    };
    // The changes run in this order on the same stage and build on one another, so moving or
    // removing one alters what the later ones start from.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a little time", [&] { advance(0.01f); }},
        {"within the same step", [&] { advance(0.02f); }},
        {"over a whole step", [&] { advance(1.0f); }},
        {"over many steps", [&] { advance(37.25f); }},
        {"another seed", [&] { seed(11); }},
        {"the first seed again", [&] {
             // Going back to a seed used before must not bring back anything kept from the seed in
             // between.
             seed(3);
             advance(0.5f);
         }},
        {"a channel more", [&] { kept.profile.PositionNoise.push_back({{3.0f, 0.125f}, {}, {0.5f, 2.0f}}); }},
        {"a channel less", [&] { kept.profile.PositionNoise.erase(kept.profile.PositionNoise.begin()); }},
        {"a faster channel", [&] { kept.profile.PositionNoise[0].X.Frequency = 9.0f; }},
        {"a steady wave turned to noise", [&] { kept.profile.PositionNoise[0].Z.Constant = false; }},
        {"a doubled clock", [&] {
             // The gain scales the step: 0.75 s at gain 2 adds 1.5 s, which takes the clock from
             // 0.5 to 2.
             kept.FrequencyGain = 2.0f;
             advance(0.75f);
         }},
        {"a clock run backwards", [&] {
             // From 2 s the clock goes back by 5.5 to -3.5, so times below zero are covered too.
             kept.FrequencyGain = -1.0f;
             advance(5.5f);
         }},
        {"an orientation channel", [&] { kept.profile.OrientationNoise.push_back({{6.0f, 1.0f}, {}, {1.0f, 3.0f}}); }},
    };
    // Comparing bit patterns allows no tolerance and tells -0 from +0, which == on floats does
    // not.
    const auto bits = [](const Vector3& v) {
        return std::array{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.make();
        GameObject& other = GameObject::Create("Fresh noise");
        CameraNoise& fresh = other.AddComponent<CameraNoise>();
        // The seed has to be set before the replay, since setting it restarts the clock. The
        // profile is copied just as it stands now: the offsets depend on the current channels, not
        // on how they came about.
        fresh.SetSeed(kept.Seed());
        fresh.profile = kept.profile;
        for (const auto& [gain, seconds] : clock) {
            fresh.FrequencyGain = gain;
            fresh.Advance(seconds);
        }
        const auto position = bits(fresh.PositionOffset()), orientation = bits(fresh.OrientationOffset());
        // The first read may have to rebuild what the stage keeps, the second can take it as kept.
        // Both must give the fresh result.
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(bits(kept.PositionOffset()), position);
            EXPECT_EQ(bits(kept.OrientationOffset()), orientation);
        }
        DestroyNow(other);
    }
}

TEST_F(VirtualCameraTest, AxesOfAmplitudeZeroAddNothingWhateverTheirFrequencyAndKind) {
    // Channels keep their places (each has its own noise), so silent ones are changed, not removed:
    // the offsets must not move by a bit, and a stage of silent channels alone shakes by +0.
    const NoiseChannel live{{1.5f, 0.5f}, {0.7f, -0.25f}, {2.0f, 1.0f, true}};
    // The silent channels differ in frequency, kind and the sign of their zero. A wave times -0
    // can come out as -0, which the bit comparison would show if it reached the result.
    const std::vector<std::vector<NoiseChannel>> silentChannels = {
        {{{}, {}, {}}},
        {{{3.0f, 0.0f}, {7.0f, -0.0f, true}, {0.5f, 0.0f}}},
        {{{9.0f, -0.0f, true}, {}, {4.0f, 0.0f}}},
    };
    const auto bits = [](const Vector3& v) {
        return std::array{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
    };
    std::vector<std::array<std::uint32_t, 3>> positions, orientations;
    for (const auto& silent : silentChannels) {
        GameObject& object = GameObject::Create("Noise");
        CameraNoise& noise = object.AddComponent<CameraNoise>();
        noise.SetSeed(5);
        // The silent channel sits between two live ones, so the last keeps its place and with it
        // its own noise.
        noise.profile.PositionNoise = {live, silent[0], live};
        noise.profile.OrientationNoise = {silent[0], {{2.0f, 3.0f}, {}, {}}};
        noise.Advance(1.37f);
        positions.push_back(bits(noise.PositionOffset()));
        orientations.push_back(bits(noise.OrientationOffset()));
        // Swapped in without moving the clock: with no live channel left, the sum must be plain +0
        // on each axis.
        noise.profile.PositionNoise = {silent[0], silent[0]};
        EXPECT_EQ(bits(noise.PositionOffset()), (std::array<std::uint32_t, 3>{0u, 0u, 0u}));
        DestroyNow(object);
    }
    // The first set, made of default axes, is the measure for the others.
    for (std::size_t i = 1; i < silentChannels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(positions[i], positions[0]);
        EXPECT_EQ(orientations[i], orientations[0]);
    }
    // Guards the comparisons above, which would also pass if nothing ever shook.
    for (const std::uint32_t axis : positions[0]) EXPECT_NE(axis, 0u) << "each live axis adds to its sum";
}

TEST(VolumeProfileTest, LayersAreFoundByKindAndSwitchedByTheirFlag) {
    VolumeProfile profile;
    EXPECT_EQ(profile.TryGet<Bloom>(), nullptr);
    Bloom& bloom = profile.Add<Bloom>();
    EXPECT_EQ(&profile.Add<Bloom>(), &bloom) << "one layer of each kind";
    // Switching a layer off leaves it in the profile, so finding a layer does not mean that it is
    // on; a caller checks both.
    profile.Add<Vignette>().active = false;
    EXPECT_TRUE(profile.TryGet<Bloom>()->active);
    EXPECT_FALSE(profile.TryGet<Vignette>()->active);
    EXPECT_EQ(profile.TryGet<DepthOfField>(), nullptr);
    profile.Remove<Bloom>();
    EXPECT_EQ(profile.TryGet<Bloom>(), nullptr);
}

TEST_F(VirtualCameraTest, ADollyPlacesTheRigByTheFractionOfItsPathsLength) {
    GameObject& pathObject = GameObject::Create("Path");
    SmoothPath& path = pathObject.AddComponent<SmoothPath>();
    // The pieces are deliberately uneven, about 10 and 30 long. Half the length lies near z = 20,
    // inside the second piece, while half of the waypoint range would be z = 10.
    path.SetWaypoints({{{0, 0, 0}}, {{0, 0, 10}}, {{0, 0, 40}}});
    VirtualCamera& rig = Rig("Dolly", {100, 100, 100});
    CameraDolly& dolly = rig.GetGameObject().AddComponent<CameraDolly>();
    EXPECT_EQ(rig.Dolly(), &dolly);
    Frames(1);
    ExpectNear(View(), {100, 100, 100});  // no path yet: the rig stays
    dolly.Path = Ref<SmoothPath>(path);
    // The last value lies past the end and must act like 1, which is why the expected distance is
    // capped.
    for (const float t : {0.0f, 0.25f, 0.5f, 1.0f, 2.0f}) {
        dolly.PathPosition = t;
        Frames(1);
        const float along = std::min(t, 1.0f) * path.PathLength();
        // The expected place is worked out by the path itself: fraction to distance, distance to
        // path position, and that to a point.
        EXPECT_NEAR(View().z, path.EvaluatePosition(path.PositionAtDistance(along)).z, 1e-3f) << t;
    }
    ExpectNear(View(), {0, 0, 40});
}
