#pragma once
// The race camera: aims the race's virtual camera at the local car and mixes the shakes of the
// running engine, collisions, nitro and drift into its noise.
#include <memory>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"
#include "engine/reactive/TriggerStreams.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/AnimationCurve.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Vexor::Drivora2 {

class CarBehaviour;
class IngameController;
class PlayerBehaviour;

/// Keeps the race's virtual camera on the local car and rebuilds its noise profile every frame from
/// the shake sources, each scaled by its own amplitude and frequency multipliers.
class CameraController final : public Singleton<CameraController> {
public:
    /// One shake source: a noise profile and its multipliers.
    struct ShakeCameraData {
        std::string name;
        /// Multiplies the amplitudes of the source's channels.
        float amp = 1.0f;
        /// Multiplies the frequencies of the source's channels.
        float freq = 1.0f;
        Engine::NoiseSettings NoiseSettings;
    };
    using Source = std::shared_ptr<ShakeCameraData>;

    CameraController();
    /// Sources are shared with the effects that drive them, so a controller is never copied.
    CameraController(const CameraController&) = delete;

    /// The race virtual camera.
    Engine::Ref<Engine::VirtualCamera> cmMain;
    /// The noise stage of cmMain, taken on the first frame.
    Engine::Ref<Engine::CameraNoise> noiseCam;
    /// The followed car and its body.
    Engine::Ref<CarBehaviour> car;
    Engine::Ref<Engine::Rigidbody> carRigidboy;
    /// Authored; nothing reads them.
    Engine::AnimationCurve speedVsAmp, speedVsFreq;
    /// The active sources, mixed in this order.
    std::vector<Source> shakeCameraDatas;
    Source noiseCarRunning, noiseCollisionCar, noiseNitro, noiseDrift;
    /// Collision shake levels; they fall by 3 a second and may go below 0.
    float ampStay = 0.0f, freqStay = 0.0f, ampEnter = 0.0f, freqEnter = 0.0f;
    /// The collider of the last collision that shook the camera.
    Engine::Ref<Engine::Component> lastColliderEnter;

    /// The nitro source, driven by the nitro effect.
    const Source& NoiseNitro() const { return noiseNitro; }
    void SetNoiseNitro(Source source) { noiseNitro = std::move(source); }

    /// Appends a source unless that same source is already in.
    void AddShake(const Source& data);
    /// Removes a source when it is in.
    void RemoveShake(const Source& data);
    /// Points the camera's follow and look-at targets at the player's car's follow point; the
    /// followed car and the collision input stay.
    void ChangeCameraPlayer(PlayerBehaviour& player);
    /// Replaces the channels of `outSetting` by those of the sources in order, each axis's
    /// frequency times the source's freq and amplitude times its amp.
    static void CombineShakeCameraData(Engine::NoiseSettings& outSetting, const std::vector<Source>& noiseList);
    /// Replaces the channels of `outSetting` by those of the profiles in order, unscaled.
    static void CombineNoiseSettings(Engine::NoiseSettings& outSetting, const std::vector<const Engine::NoiseSettings*>& noiseList);
    /// A collision of the followed car began: a hit from the side raises the enter shake.
    void onCarCollisionEnter(const Engine::CollisionInfo& collision);
    /// A collision of the followed car went on: raises the stay shake (no source feeds it).
    void onCarCollisionStay(const Engine::CollisionInfo& collision);

    /// Makes the race scene's camera rig: the main camera with its brain, the race virtual camera
    /// with its noise stage, the post-processing volume, this controller with its sources' noise
    /// profiles, and the nitro effect.
    static CameraController& BuildRaceCamera();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Speed of the harder of the two bodies (m/s), or none for a floor-like contact.
    bool SideHitSpeed(const Engine::CollisionInfo& collision, float& speed) const;
    void Follow(PlayerBehaviour* player);

    Engine::Ref<IngameController> listenedController;
    Engine::SignalKey myPlayerKey = 0;
    /// Cars whose collisions feed the shake already.
    std::vector<Engine::ObjectId> listenedCars;
};

}  // namespace Vexor::Drivora2
