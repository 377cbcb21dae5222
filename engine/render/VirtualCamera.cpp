/*
 * Turns a set of camera rigs into one view. Rigs enter a shared list when enabled; each late
 * update the brain prunes that list, updates every remaining rig, picks one and copies its state
 * to its own object and camera. A rig's update runs dolly, follow, look-at and then noise, each
 * building on the pose left by the one before. Noise is a pure function of seed, channel, axis and
 * clock, with memos that only save repeated hashing.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/spline/SmoothPath.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

/// Rigs in the order they became live; gone or disabled ones are skipped and dropped.
std::vector<Ref<VirtualCamera>>& LiveRigs() {
    // Built on first use, so it does not depend on the initialisation order of other statics.
    static std::vector<Ref<VirtualCamera>> rigs;
    return rigs;
}

std::uint64_t nextActivation = 0;

/// A well-mixed 32-bit hash of a few words (the finaliser of a 32-bit murmur).
std::uint32_t Hash(std::uint32_t seed, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint64_t d) {
    std::uint32_t h = seed ^ 0x9e3779b9u;
    // The 64-bit step goes in as two words, so steps that differ only in their high half still
    // hash differently.
    for (std::uint32_t word : {a, b, c, static_cast<std::uint32_t>(d), static_cast<std::uint32_t>(d >> 32)}) {
        h ^= word + 0x7f4a7c15u + (h << 6) + (h >> 2);
        h ^= h >> 16;
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        h *= 0xc2b2ae35u;
        h ^= h >> 16;
    }
    return h;
}

/// -1..1 from a hash.
double Signed(std::uint32_t h) { return static_cast<double>(h) / 4294967295.0 * 2.0 - 1.0; }

/// Smooth noise in -1..1 along x: random values at whole x, eased between them.
double SmoothNoise(std::uint32_t seed, std::uint32_t list, std::uint32_t channel, std::uint32_t axis, double x,
                   CameraNoise::AxisMemo& memo) {
    const double cell = std::floor(x);
    const double f = x - cell;
    // The cast goes through a signed type because converting a negative double straight to
    // unsigned is undefined. Step -1 becomes the largest unsigned value, and i + 1 then wraps to
    // 0, so neighbouring cells still share their end value.
    const auto i = static_cast<std::uint64_t>(static_cast<std::int64_t>(cell));
    if (!memo.stepped || memo.cell != i) {
        memo.at = Signed(Hash(seed, list, channel, axis, i));
        memo.next = Signed(Hash(seed, list, channel, axis, i + 1));
        memo.cell = i;
        memo.stepped = true;
    }
    const double a = memo.at;
    const double b = memo.next;
    // This easing has zero slope at both ends, so the curve has no kink where cells meet; f = 0.25
    // gives t = 0.15625.
    const double t = f * f * (3.0 - 2.0 * f);
    return a + (b - a) * t;
}

/// The offset of an axis whose amplitude is not 0.
float Axis(const NoiseParams& p, std::uint32_t seed, std::uint32_t list, std::uint32_t channel, std::uint32_t axis, double time,
           CameraNoise::AxisMemo& memo) {
    // Each axis starts at its own seeded place so that channels do not move in step.
    if (!memo.phased) {
        // The phase lies between 0 and 999.99 in steps of 0.01.
        memo.phase = static_cast<double>(Hash(seed, list, channel, axis, ~0ull) % 100000u) / 100.0;
        memo.phased = true;
    }
    const double x = static_cast<double>(p.Frequency) * time + memo.phase;
    const double v = p.Constant ? std::cos(2.0 * 3.14159265358979323846 * x) : SmoothNoise(seed, list, channel, axis, x, memo);
    return static_cast<float>(v) * p.Amplitude;
}

}  // namespace

void CameraNoise::SetSeed(std::uint32_t value) {
    // The memos are not cleared here; Sum compares memoSeed with the seed and drops them on the
    // next read.
    seed = value;
    noiseTime = 0.0;
}

void CameraNoise::Advance(float deltaTime) {
    // A single NaN or infinity would stay in the accumulated clock for good, so such a step is
    // skipped.
    if (std::isfinite(deltaTime) && std::isfinite(FrequencyGain)) noiseTime += static_cast<double>(deltaTime) * FrequencyGain;
}

Vector3 CameraNoise::Sum(const std::vector<NoiseChannel>& channels, std::uint32_t list) const {
    if (memoSeed != seed) {
        for (std::vector<AxisMemo>& kept : memos) kept.clear();
        memoSeed = seed;
    }
    std::vector<AxisMemo>& memo = memos[list];
    // Channel c uses entries 3c to 3c + 2, so the Y axis of channel 2 is entry 7. The list only
    // grows here, and must do so before the pointers into it are taken below.
    if (memo.size() < channels.size() * 3) memo.resize(channels.size() * 3);
    // An axis of amplitude 0 would add +0, which changes no sum: the sums start at +0 and so are
    // never -0. Such axes are passed over; the memos are only caches of pure values.
    Vector3 sum;
    const auto count = static_cast<std::uint32_t>(channels.size());
    for (std::uint32_t c = 0; c < count; ++c) {
        const NoiseChannel& channel = channels[c];
        AxisMemo* axes = &memo[std::size_t{c} * 3];
        if (channel.X.Amplitude != 0.0f) sum.x += Axis(channel.X, seed, list, c, 0, noiseTime, axes[0]);
        if (channel.Y.Amplitude != 0.0f) sum.y += Axis(channel.Y, seed, list, c, 1, noiseTime, axes[1]);
        if (channel.Z.Amplitude != 0.0f) sum.z += Axis(channel.Z, seed, list, c, 2, noiseTime, axes[2]);
    }
    return sum * AmplitudeGain;
}

Vector3 CameraNoise::PositionOffset() const { return Sum(profile.PositionNoise, 0); }
Vector3 CameraNoise::OrientationOffset() const { return Sum(profile.OrientationNoise, 1); }

CameraNoise* VirtualCamera::Noise() const { return GetComponent<CameraNoise>(); }

void VirtualCamera::Awake() {
    state.position = GetGameObject().Position();
    state.rotation = GetGameObject().Rotation();
    state.lens = lens;
}

void VirtualCamera::OnEnable() {
    activation = ++nextActivation;
    auto& rigs = LiveRigs();
    // A rig enabled again loses its old entry and goes to the end, so it is listed once and its
    // newer activation number wins ties.
    std::erase_if(rigs, [this](const Ref<VirtualCamera>& r) { return r.Id() == Id(); });
    rigs.emplace_back(this);
}

void CameraDolly::Place() {
    SmoothPath* path = Path.Get();
    if (!path || path->Waypoints().empty()) return;
    // On a looped path 1.25 becomes 0.25 and -0.25 becomes 0.75; on an open path they become 1 and
    // 0.
    const float t = path->Looped() ? PathPosition - std::floor(PathPosition) : std::clamp(PathPosition, 0.0f, 1.0f);
    GetGameObject().SetPosition(path->EvaluatePosition(path->PositionAtFraction(t)));
}

CameraDolly* VirtualCamera::Dolly() const { return GetComponent<CameraDolly>(); }

CameraState VirtualCamera::UpdateState(float deltaTime) {
    GameObject& self = GetGameObject();
    if (CameraDolly* dolly = Dolly(); dolly && dolly->IsActiveAndEnabled()) dolly->Place();
    // Runs after the dolly, so a follow target overrides the place on the path.
    if (GameObject* follow = Follow.Get()) self.SetPosition(follow->Position() + follow->Rotation() * followOffset);
    if (GameObject* target = LookAt.Get()) {
        const Vector3 towards = target->Position() - self.Position();
        // A target practically at the rig's own position gives no usable direction, so the
        // rotation is kept.
        if (towards.sqrMagnitude() > 1e-10f) self.SetRotation(Quaternion::LookRotation(towards));
    }
    state.position = self.Position();
    state.rotation = self.Rotation();
    state.lens = lens;
    // Noise goes into the state and not into the object's transform; otherwise each frame's shake
    // would be added to the last.
    if (CameraNoise* noise = Noise(); noise && noise->IsActiveAndEnabled()) {
        noise->Advance(deltaTime);
        // The position must come first: its offset is turned by the rotation before shake is
        // applied to that.
        state.position = state.position + state.rotation * noise->PositionOffset();
        state.rotation = state.rotation * Quaternion::Euler(noise->OrientationOffset());
    }
    return state;
}

namespace {

/// Fills `live` with the live rigs in the order they became live, dropping the others.
void CollectLive(std::vector<VirtualCamera*>& live) {
    auto& rigs = LiveRigs();
    // Pruning before Get() means the collected pointers are not null. A dropped rig comes back
    // only through OnEnable.
    std::erase_if(rigs, [](const Ref<VirtualCamera>& r) { return !r || !r->IsActiveAndEnabled(); });
    live.clear();
    live.reserve(rigs.size());
    for (const Ref<VirtualCamera>& rig : rigs) live.push_back(rig.Get());
}

VirtualCamera* Pick(const std::vector<VirtualCamera*>& live) {
    VirtualCamera* best = nullptr;
    // Priorities 10, 10 and 5 with activations 1, 2 and 3 pick the second rig: activation counts
    // only between equal priorities.
    for (VirtualCamera* rig : live)
        if (!best || rig->Priority > best->Priority ||
            (rig->Priority == best->Priority && rig->ActivationOrder() > best->ActivationOrder()))
            best = rig;
    return best;
}

}  // namespace

std::vector<VirtualCamera*> VirtualCamera::Live() {
    std::vector<VirtualCamera*> live;
    CollectLive(live);
    return live;
}

VirtualCamera* CameraBrain::Choose() { return Pick(VirtualCamera::Live()); }

void CameraBrain::LateUpdate() {
    const float dt = Time::DeltaTime();
    CollectLive(live);
    // Rigs without the view are updated too, so their poses and noise clocks are current when the
    // view cuts to them.
    for (VirtualCamera* rig : live) rig->UpdateState(dt);
    VirtualCamera* chosen = Pick(live);
    // Stored before the null check, so the reference is cleared when no rig is live, while the
    // real camera keeps its last pose and lens.
    ActiveVirtualCamera = Ref<VirtualCamera>(chosen);
    if (!chosen) return;
    const CameraState& view = chosen->State();
    GameObject& self = GetGameObject();
    self.SetPosition(view.position);
    self.SetRotation(view.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetFarClipPlane(view.lens.FarClipPlane);
        camera->SetNearClipPlane(view.lens.NearClipPlane);
        camera->SetFarClipPlane(view.lens.FarClipPlane);
        camera->SetFieldOfView(view.lens.FieldOfView);
    }
}

}  // namespace Engine
