/*
 * Builds the race's camera rig and shakes it to match the followed car. Shared noise sources hold
 * fixed shapes; each frame Update sets how strongly the running, collision and drift sources act,
 * then merges the listed ones into the profile of the rig's noise component. Start lists the
 * sources and subscribes to player changes, and Follow aims the rig and listens to the car's
 * collisions. Collision handlers only raise levels, which Update reads and lets fall.
 */
#include "race/CameraController.h"

#include <algorithm>
#include <cmath>

#include "app/startup/GPUConfig.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Volume.h"
#include "engine/time/Time.h"
#include "race/CameraPostProcess.h"
#include "race/IngameController.h"
#include "race/NitroEffect.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

namespace {

/// How fast the collision shake levels fall (per second of game time).
constexpr float kCollisionDecay = 3.0f;
/// A contact whose normal is at least this close to the world's up is a floor, not a hit.
constexpr float kFloorDot = 0.6f;

CameraController::Source MakeSource(const char* name) {
    auto source = std::make_shared<CameraController::ShakeCameraData>();
    source->name = name;
    return source;
}

Engine::NoiseParams Scaled(const Engine::NoiseParams& p, float amp, float freq) {
    // Constant passes through unscaled; an amp of 0 silences the channel without removing it.
    return {p.Frequency * freq, p.Amplitude * amp, p.Constant};
}

/// Writes the channels scaled from `at` on; `out` has room for them.
Engine::NoiseChannel* WriteScaled(Engine::NoiseChannel* at, const std::vector<Engine::NoiseChannel>& channels, float amp, float freq) {
    for (const Engine::NoiseChannel& c : channels) *at++ = {Scaled(c.X, amp, freq), Scaled(c.Y, amp, freq), Scaled(c.Z, amp, freq)};
    return at;
}

/// One channel of smooth noise: x, y and z amplitudes at one frequency (Hz), each axis a little apart.
Engine::NoiseChannel Channel(float frequency, Engine::Vector3 amplitude) {
    // The factors keep the axes from swinging in step: at 1 Hz, x runs at 1, y at 1.13 and z at
    // 0.87.
    return {{frequency, amplitude.x}, {frequency * 1.13f, amplitude.y}, {frequency * 0.87f, amplitude.z}};
}

}  // namespace

CameraController& CameraController::BuildRaceCamera() {
    Engine::GameObject& main = Engine::GameObject::Create("Main Camera");
    main.SetTag(Engine::Camera::kMainCameraTag);
    Engine::Camera& view = main.AddComponent<Engine::Camera>();
    main.AddComponent<Engine::CameraBrain>();

    Engine::GameObject& rigObject = Engine::GameObject::Create("CM Race");
    Engine::VirtualCamera& rig = rigObject.AddComponent<Engine::VirtualCamera>();
    rig.followOffset = {0.0f, 1.3f, -6.0f};  // behind and above the car's follow point (m)
    // Start later replaces the far plane, and on the Low and Medium tiers the near plane too.
    rig.lens = {60.0f, 0.3f, 1000.0f};
    rigObject.AddComponent<Engine::CameraNoise>();

    Engine::GameObject& post = Engine::GameObject::Create("Post Process");
    // Kept inactive until the profile and the Volume reference are filled, so that the components
    // wake with both in place. The nitro object below is built the same way.
    post.SetActive(false);
    Engine::Volume& volume = post.AddComponent<Engine::Volume>();
    volume.profile = std::make_shared<Engine::VolumeProfile>();
    volume.profile->Add<Engine::Bloom>().intensity = 0.6f;
    volume.profile->Add<Engine::Vignette>().intensity = 0.3f;
    volume.profile->Add<Engine::DepthOfField>();
    post.AddComponent<Vexor::Drivora::CameraPostProcess>().Volume = Engine::Ref<Engine::Volume>(volume);
    post.SetActive(true);

    CameraController& controller = Engine::GameObject::Create("CameraController").AddComponent<CameraController>();
    // Must be set before Start runs, which takes the lens and the noise component from it; without
    // a rig Update has nowhere to write the shake.
    controller.cmMain = Engine::Ref<Engine::VirtualCamera>(rig);
    // The sources' own shapes; the controller and the nitro effect scale them while racing.
    controller.noiseCarRunning->NoiseSettings.PositionNoise = {Channel(1.0f, {0.01f, 0.02f, 0.0f})};
    // Multiplied by the source's levels: a hit at amp 1.5 and freq 2 turns 0.1 at 6 Hz into 0.15
    // at 12 Hz.
    controller.noiseCollisionCar->NoiseSettings.PositionNoise = {Channel(6.0f, {0.1f, 0.1f, 0.0f})};
    controller.noiseCollisionCar->NoiseSettings.OrientationNoise = {Channel(5.0f, {0.5f, 0.5f, 1.5f})};
    controller.noiseNitro->NoiseSettings.PositionNoise = {Channel(1.0f, {0.03f, 0.03f, 0.0f})};
    controller.noiseNitro->NoiseSettings.OrientationNoise = {Channel(1.0f, {0.2f, 0.2f, 0.3f})};
    controller.noiseDrift->NoiseSettings.OrientationNoise = {Channel(0.3f, {0.0f, 0.3f, 1.0f})};

    Engine::GameObject& nitroObject = Engine::GameObject::Create("NitroEffect");
    nitroObject.SetActive(false);
    NitroEffect& nitro = nitroObject.AddComponent<NitroEffect>();
    nitro.mainCam = Engine::Ref<Engine::VirtualCamera>(rig);
    nitro.cam = Engine::Ref<Engine::Camera>(view);
    nitroObject.SetActive(true);
    return controller;
}

// The sources exist from construction, so BuildRaceCamera can shape them right after AddComponent,
// before Start lists them.
CameraController::CameraController()
    : noiseCarRunning(MakeSource("noiseCarRunning")),
      noiseCollisionCar(MakeSource("noiseCollisionCar")),
      noiseNitro(MakeSource("noiseNitro")),
      noiseDrift(MakeSource("noiseDrift")) {}

void CameraController::AddShake(const Source& data) {
    // A source listed twice would be merged twice and shake twice as hard, so a repeated one is
    // ignored, as is null.
    if (!data || std::find(shakeCameraDatas.begin(), shakeCameraDatas.end(), data) != shakeCameraDatas.end()) return;
    shakeCameraDatas.push_back(data);
}

// Compares pointers, not names, so the very source that was added must be handed back; one that is
// not listed changes nothing.
void CameraController::RemoveShake(const Source& data) { std::erase(shakeCameraDatas, data); }

void CameraController::ChangeCameraPlayer(PlayerBehaviour& player) {
    CarBehaviour* followed = player.Car.Get();
    // Without a car or a rig the camera keeps its old target.
    if (!followed || !cmMain) return;
    cmMain->Follow = followed->carSetting.FollowPoint;
    cmMain->LookAt = followed->carSetting.FollowPoint;
}

void CameraController::CombineShakeCameraData(Engine::NoiseSettings& outSetting, const std::vector<Source>& noiseList) {
    // Rebuilt in place every frame: the lists are sized once and keep their storage.
    const auto mixed = [&outSetting](const Source& source) { return source && &source->NoiseSettings != &outSetting; };
    // Counts first and writes second, with the same filter in both passes; a difference between
    // them would write past the end of the lists. The filter also leaves out a source whose
    // settings are the output itself, since resizing would change it while it is read. The
    // controller's own four sources give three position and three orientation channels.
    std::size_t positions = 0, orientations = 0;
    for (const Source& source : noiseList)
        if (mixed(source)) {
            positions += source->NoiseSettings.PositionNoise.size();
            orientations += source->NoiseSettings.OrientationNoise.size();
        }
    outSetting.PositionNoise.resize(positions);
    outSetting.OrientationNoise.resize(orientations);
    // Taken after the resize, which may move the storage.
    Engine::NoiseChannel* position = outSetting.PositionNoise.data();
    Engine::NoiseChannel* orientation = outSetting.OrientationNoise.data();
    for (const Source& source : noiseList)
        if (mixed(source)) {
            // Each call returns the slot after its last channel, so the sources lie end to end.
            position = WriteScaled(position, source->NoiseSettings.PositionNoise, source->amp, source->freq);
            orientation = WriteScaled(orientation, source->NoiseSettings.OrientationNoise, source->amp, source->freq);
        }
}

void CameraController::CombineNoiseSettings(Engine::NoiseSettings& outSetting, const std::vector<const Engine::NoiseSettings*>& noiseList) {
    // Joined in local lists and moved over at the end, so outSetting may itself be one of the
    // inputs. Unlike CombineShakeCameraData, nothing is scaled.
    std::vector<Engine::NoiseChannel> position, orientation;
    for (const Engine::NoiseSettings* settings : noiseList) {
        if (!settings) continue;
        position.insert(position.end(), settings->PositionNoise.begin(), settings->PositionNoise.end());
        orientation.insert(orientation.end(), settings->OrientationNoise.begin(), settings->OrientationNoise.end());
    }
    outSetting.PositionNoise = std::move(position);
    outSetting.OrientationNoise = std::move(orientation);
}

bool CameraController::SideHitSpeed(const Engine::CollisionInfo& collision, float& speed) const {
    // The first contact stands for the whole hit.
    const Engine::Vector3 normal = collision.contacts.empty() ? collision.normal : collision.contacts.front().normal;
    // The absolute value treats ceilings like floors. A wall's normal gives 0 and counts; a slope
    // tilted 45 degrees gives about 0.71 and is ignored; the limit lies near 53 degrees.
    if (std::abs(Engine::Vector3::Dot(normal, Engine::Vector3::up)) >= kFloorDot) return false;
    const auto* other = dynamic_cast<const Engine::Rigidbody*>(collision.body.Get());
    const float otherSpeed = other ? other->Velocity().magnitude() : 0.0f;
    const float ownSpeed = carRigidboy ? carRigidboy->Velocity().magnitude() : 0.0f;
    // The faster body decides, so a standing car rammed at 20 shakes like one driving at 20 into a
    // wall. A body that is not a Rigidbody counts as 0.
    speed = std::max(otherSpeed, ownSpeed);
    return true;
}

void CameraController::onCarCollisionEnter(const Engine::CollisionInfo& collision) {
    // The same collider does not count twice in a row, so bouncing along one barrier raises the
    // levels once.
    if (collision.other.Id() == lastColliderEnter.Id()) return;
    float speed = 0.0f;
    // Floor contacts leave before lastColliderEnter is set, so they don't make the controller
    // forget the last wall.
    if (!SideHitSpeed(collision, speed)) return;
    // Speed 0.5 gives 0.75, and anything from 1 up the full 1.5. The maximum keeps a weak hit from
    // cutting short a stronger one that is still fading.
    ampEnter = std::max(ampEnter, TMath::RemapClamp(speed, 0.0f, 1.0f, 0.0f, 1.5f));
    // Clamped as well: up to speed 2 it gives 1, at 51 it gives 1.5, and from 100 on 2.
    freqEnter = std::max(freqEnter, TMath::RemapClamp(speed, 2.0f, 100.0f, 1.0f, 2.0f));
    lastColliderEnter = collision.other;
}

void CameraController::onCarCollisionStay(const Engine::CollisionInfo& collision) {
    float speed = 0.0f;
    if (!SideHitSpeed(collision, speed)) return;
    ampStay = std::max(ampStay, TMath::RemapClamp(speed, 0.0f, 20.0f, 0.0f, 0.5f));
    freqStay = std::max(freqStay, TMath::RemapClamp(speed, 2.0f, 100.0f, 1.0f, 2.0f));
}

void CameraController::Start() {
    if (Instance() != this) return;  // a second copy: its object goes at the end of the frame
    for (const Source& source : {noiseCarRunning, noiseCollisionCar, noiseNitro, noiseDrift}) AddShake(source);

    // The lens and fog of the device's tier; without a tier record the lowest.
    const GPUConfig* gpu = GPUConfig::Instance();
    const GPUPerformance tier = gpu ? gpu->gpuPerformance : GPUPerformance::Low;
    if (Engine::VirtualCamera* rig = cmMain.Get()) {
        switch (tier) {
            case GPUPerformance::Low:
                rig->lens.NearClipPlane = 0.5f;
                rig->lens.FarClipPlane = 600.0f;
                break;
            case GPUPerformance::Medium:
                rig->lens.NearClipPlane = 0.5f;
                rig->lens.FarClipPlane = 800.0f;
                break;
            // The near plane stays as the rig was built, at 0.3 for BuildRaceCamera's.
            case GPUPerformance::High: rig->lens.FarClipPlane = 900.0f; break;
        }
        noiseCam = Engine::Ref<Engine::CameraNoise>(rig->Noise());
    }
    Engine::RenderSettings::SetFog(tier != GPUPerformance::Low);

    if (IngameController* controller = IngameController::Instance()) {
        // Remembered so that OnDestroy unsubscribes from this very controller, whatever Instance()
        // returns by then.
        listenedController = Engine::Ref<IngameController>(controller);
        myPlayerKey = controller->OnMyPlayerChange.Add([this](PlayerBehaviour* player) { Follow(player); });
        // The controller raises the current player once it runs; one already known is followed now.
        if (controller->MyPlayer) Follow(controller->MyPlayer.Get());
    }
}

void CameraController::Follow(PlayerBehaviour* player) {
    if (!player) return;
    // The argument only signals a change; the player to follow is read again from the controller,
    // so a late call still ends on the current one.
    const IngameController* controller = IngameController::Instance();
    PlayerBehaviour* current = controller ? controller->MyPlayer.Get() : nullptr;
    CarBehaviour* followed = current ? current->Car.Get() : nullptr;
    if (!followed) return;
    ChangeCameraPlayer(*current);
    car = Engine::Ref<CarBehaviour>(followed);
    carRigidboy = followed->myRigidbody;
    // The camera has already moved to the car by now; only the subscription is skipped, so
    // returning to an earlier car does not listen to it twice.
    if (std::find(listenedCars.begin(), listenedCars.end(), followed->Id()) != listenedCars.end()) return;
    listenedCars.push_back(followed->Id());
    // Ends with the car (its streams end) or with this controller, whichever goes first.
    Engine::CollisionStreams::Of(followed->GetGameObject())
        .OnCollisionEnterAsObservable()
        .TakeUntilDestroy(*this)
        .Subscribe([this](const Engine::CollisionInfo& collision) { onCarCollisionEnter(collision); });
}

void CameraController::Update() {
    if (const CarBehaviour* followed = car.Get()) {
        // At 1500 RPM, for example, amp is 0.1 and freq 2.5; above 3000 both stay at their top.
        noiseCarRunning->amp = TMath::RemapClamp(followed->motorRPM, 0.0f, 3000.0f, 0.0f, 0.2f);
        noiseCarRunning->freq = TMath::RemapClamp(followed->motorRPM, 0.0f, 3000.0f, 0.0f, 5.0f);
        // Read before the levels fall, so a fresh hit shows at full strength for a frame. The
        // levels themselves may sink below zero; the 0 here hides that, and the maximum in the
        // handlers discards it at the next hit.
        noiseCollisionCar->amp = std::max({ampEnter, ampStay, 0.0f});
        noiseCollisionCar->freq = std::max({freqEnter, freqStay, 0.0f});
        // A level of 1.5 is gone after half a second, a freq level of 2 after about 0.67.
        const float fall = kCollisionDecay * Engine::Time::DeltaTime();
        ampStay -= fall;
        freqStay -= fall;
        ampEnter -= fall;
        freqEnter -= fall;
        noiseDrift->amp = TMath::RemapClamp(followed->dritfFactor, 0.0f, 1.0f, 0.0f, 0.4f);
        noiseDrift->freq = TMath::RemapClamp(followed->dritfFactor, 0.0f, 1.0f, 0.0f, 10.0f);
    }
    if (Engine::CameraNoise* noise = noiseCam.Get()) {
        // Slow motion thus softens and slows the shake, and a time scale of 0 stops it.
        noise->AmplitudeGain = Engine::Time::TimeScale();
        noise->FrequencyGain = Engine::Time::TimeScale();
        // Outside the car test, so without a car the sources are still merged, at the levels they
        // last had.
        CombineShakeCameraData(noise->profile, shakeCameraDatas);
    }
}

void CameraController::OnDestroy() {
    Singleton::OnDestroy();
    // The callback captures this controller, so leaving it registered would call into a destroyed
    // object. The reference is empty when the other controller went first or Start never
    // subscribed.
    if (IngameController* controller = listenedController.Get()) controller->OnMyPlayerChange.Remove(myPlayerKey);
}

}  // namespace Vexor::Drivora2
