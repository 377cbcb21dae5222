#pragma once
// Virtual cameras: rigs that say where the view should be, and the brain on the real camera that
// cuts to the live rig of the highest priority each late frame and copies its pose and lens.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"

namespace Engine {

class Camera;
class GameObject;
class SmoothPath;

/// One axis of a noise channel.
struct NoiseParams {
    /// Cycles per second (Hz) before the stage's frequency gain.
    float Frequency = 0.0f;
    /// Peak offset (m for position, degrees for orientation) before the stage's amplitude gain.
    float Amplitude = 0.0f;
    /// A steady cosine wave instead of smooth random noise.
    bool Constant = false;
};

/// One channel of a noise profile: an X, a Y and a Z axis.
struct NoiseChannel {
    NoiseParams X, Y, Z;
};

/// A noise profile: position channels (offsets in the camera's own axes) and orientation channels
/// (Euler angles); the channels of each list add up.
struct NoiseSettings {
    std::vector<NoiseChannel> PositionNoise;
    std::vector<NoiseChannel> OrientationNoise;
};

/// The lens a virtual camera gives the real one.
struct LensSettings {
    /// Vertical field of view (degrees).
    float FieldOfView = 60.0f;
    /// Clip plane distances (m).
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
};

/// The noise stage of a virtual camera on the same object: shakes its view by a profile scaled by
/// two gains. Its noise comes from its own seeded source, so equal seeds shake alike.
class CameraNoise : public Component {
public:
    NoiseSettings profile;
    /// Multiplies every amplitude of the profile.
    float AmplitudeGain = 1.0f;
    /// Multiplies every frequency of the profile (it speeds up the stage's clock).
    float FrequencyGain = 1.0f;

    /// Restarts the stage's noise from a seed; equal seeds give equal shakes.
    void SetSeed(std::uint32_t value);
    std::uint32_t Seed() const { return seed; }
    /// Moves the stage's clock on by `deltaTime` seconds times the frequency gain.
    void Advance(float deltaTime);
    /// The position offset of this moment, in the camera's own axes (m).
    Vector3 PositionOffset() const;
    /// The orientation offset of this moment, as Euler angles (degrees).
    Vector3 OrientationOffset() const;

    /// What one axis of one channel keeps between reads. Its phase and the random values at whole
    /// steps of its clock depend on the seed, the list, the channel and the axis alone: each is
    /// worked out once, the values again when the clock has moved to another step.
    struct AxisMemo {
        double phase = 0.0;
        double at = 0.0, next = 0.0;  // at the step `cell` and the one after
        std::uint64_t cell = 0;
        bool phased = false;
        bool stepped = false;
    };

private:
    Vector3 Sum(const std::vector<NoiseChannel>& channels, std::uint32_t list) const;

    std::uint32_t seed = 1;
    double noiseTime = 0.0;
    /// Per list, three for each channel; for the seed `memoSeed`.
    mutable std::vector<AxisMemo> memos[2];
    mutable std::uint32_t memoSeed = 1;
};

/// The dolly body of a virtual camera on the same object: places the rig on a smooth path, at a
/// position given as a fraction of the path's length (0 at its start, 1 at its end). The rig's
/// rotation is left to its look-at target or to whoever drives the dolly.
class CameraDolly : public Component {
public:
    /// The path the rig rides; none leaves the rig where it is.
    Ref<SmoothPath> Path;
    /// Fraction of the path's length (0..1, clamped; wrapped on a looped path).
    float PathPosition = 0.0f;

    /// Puts the rig's object at its place on the path.
    void Place();
};

/// The pose and lens a virtual camera asks for.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;
};

/// A camera rig: a priority, a follow target that carries it along, a look-at target that aims it,
/// a lens, and the noise of a CameraNoise on its object. Live while enabled on an active object.
class VirtualCamera : public Component {
public:
    /// The live rig of the highest priority gets the view.
    int Priority = 10;
    /// Carries the rig along: its position becomes the target's position plus followOffset in the
    /// target's own axes. None leaves the rig where it is.
    Ref<GameObject> Follow;
    /// Aims the rig at the target's position. None keeps the rig's own rotation.
    Ref<GameObject> LookAt;
    /// Offset from the follow target, in its own axes (m).
    Vector3 followOffset;
    LensSettings lens;

    /// The dolly body on this object, or nullptr.
    CameraDolly* Dolly() const;
    /// The noise stage on this object, or nullptr.
    CameraNoise* Noise() const;
    /// Places the rig on its targets, moves its noise clock on by `deltaTime` and answers the view
    /// with noise. The brain runs it on every live rig each late frame.
    CameraState UpdateState(float deltaTime);
    /// The view answered by the last UpdateState (the rig's own pose before the first).
    const CameraState& State() const { return state; }
    /// Which rig was activated later: rigs count up as they become live.
    std::uint64_t ActivationOrder() const { return activation; }

    /// Every live rig, in the order they became live.
    static std::vector<VirtualCamera*> Live();

    void Awake() override;
    void OnEnable() override;

private:
    CameraState state;
    std::uint64_t activation = 0;
};

/// On the real camera's object: each late frame cuts to the live virtual camera of the highest
/// priority (of equal ones, the last activated) and gives the camera its pose, noise included, and lens.
class CameraBrain : public Component {
public:
    /// The rig that had the view in the last late frame, or none.
    Ref<VirtualCamera> ActiveVirtualCamera;

    /// Which live rig gets the view now (nullptr when none is live).
    static VirtualCamera* Choose();

    void LateUpdate() override;

private:
    std::vector<VirtualCamera*> live;  // the rigs of the last pass, kept so that a pass allocates nothing
};

}  // namespace Engine
