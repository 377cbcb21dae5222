// The bot driver: the driver's per-frame step for a bot, its probe for free directions among the
// other cars, and the steering rule the traffic and the intros share.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/FloatBits.h"
#include "engine/math/Mathf.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/NodeInfor.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

using State = IngameController::stateGame;
using Engine::Vector3;

namespace {

/// How far a bot may aim from its nearest node once the race has ended (m).
constexpr float kEndReach = 12.5f;
/// A bot right of the centre line within this offset keeps its line (m).
constexpr float kLaneKeep = 12.5f;
/// Above this speed a bot keeps its line.
constexpr float kLaneKeepSpeed = 70.0f;
/// The lane target: how far along the look-ahead node and to its right (m).
constexpr float kLaneAhead = 10.0f;
constexpr float kLaneRight = 6.25f;
/// Obstacle brake: the cone (cosine), the distance (m) and the longest pulse (s).
constexpr float kBrakeCone = 0.8f;
constexpr float kBrakeDistance = 3.0f;
constexpr float kBrakePulse = 0.5f;
/// The obstacle bends the aim fully at kAimNear and not at all from kAimFar (m).
constexpr float kAimNear = 3.0f;
constexpr float kAimFar = 6.0f;
/// Within this distance of the finish a bot stops playing easy or catching up (m).
constexpr float kFinishStretch = 650.0f;
/// Frames between two probes.
constexpr int kProbeFrames = 10;
/// The probe's origin above the car's position (m) and its rays.
constexpr float kProbeLift = 0.5f;
constexpr int kRays = 5;
/// Slack on the probe's reach when a far car is left out before its frame is built (m).
constexpr float kReachMargin = 1.0f;

/// The world-to-local transform of an object: built from its pose for a top-level object, whose
/// frame is a rotation and a translation when unscaled.
Engine::Matrix4x4 WorldToLocal(const Engine::GameObject& obj) {
    if (obj.Parent() || !(obj.LocalScale() == Vector3::one)) return obj.WorldToLocalMatrix();
    // The transpose of the rotation's matrix, and the position turned back by it.
    const Engine::Quaternion& q = obj.LocalRotation();
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const float k = n > 0.0f ? 2.0f / n : 0.0f;
    const float xx = q.x * q.x * k, yy = q.y * q.y * k, zz = q.z * q.z * k;
    const float xy = q.x * q.y * k, xz = q.x * q.z * k, yz = q.y * q.z * k;
    const float wx = q.w * q.x * k, wy = q.w * q.y * k, wz = q.w * q.z * k;
    Engine::Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m01 = xy + wz;
    m.m02 = xz - wy;
    m.m10 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m12 = yz + wx;
    m.m20 = xz + wy;
    m.m21 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    const Vector3& p = obj.LocalPosition();
    m.m03 = -(m.m00 * p.x + m.m01 * p.y + m.m02 * p.z);
    m.m13 = -(m.m10 * p.x + m.m11 * p.y + m.m12 * p.z);
    m.m23 = -(m.m20 * p.x + m.m21 * p.y + m.m22 * p.z);
    return m;
}

/// `m` applied to a direction and to a point (the probe's inner loop: kept inline).
Vector3 Direction(const Engine::Matrix4x4& m, const Vector3& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z, m.m20 * v.x + m.m21 * v.y + m.m22 * v.z};
}
Vector3 TransposedDirection(const Engine::Matrix4x4& m, const Vector3& v) {
    return {m.m00 * v.x + m.m10 * v.y + m.m20 * v.z, m.m01 * v.x + m.m11 * v.y + m.m21 * v.z, m.m02 * v.x + m.m12 * v.y + m.m22 * v.z};
}
Vector3 Point(const Engine::Matrix4x4& m, const Vector3& p) { return Direction(m, p) + Vector3(m.m03, m.m13, m.m23); }

/// Vector3::SignedAngle about the world up axis from (a, 0, b) to (c, 0, d): the same operations
/// without those on the zero components, which for finite inputs only add or multiply exact zeros
/// (the one sum whose zero sign could differ keeps its + 0). Steering asks it for every car every
/// frame.
float FlatSignedAngle(float a, float b, float c, float d) {
    // A finite sum means four finite inputs; anything else takes the general path.
    if (!std::isfinite(((a + b) + c) + d)) return Vector3::SignedAngle({a, 0.0f, b}, {c, 0.0f, d}, Vector3::up);
    const float cross = b * c - a * d;  // the y of the cross product, the others being zeros
    const float sign = Engine::Mathf::Sign(cross);
    if (Engine::Mathf::Sqrt((a * a + b * b) * (c * c + d * d)) < 1e-15f) return 0.0f * sign;
    return Engine::Mathf::Atan2(Engine::Mathf::Sqrt(cross * cross), (a * c + 0.0f) + b * d) * Engine::Mathf::Rad2Deg * sign;
}

/// The steering value from the flattened forward axis (a, b), the flattened offset to the target
/// (c, d) and the lock.
float FlatSteer(float a, float b, float c, float d, float maxSteer) {
    const float angle = FlatSignedAngle(a, b, c, d);
    const float lock = std::fabs(maxSteer);
    if (lock == 0.0f) return 0.0f;
    return Engine::Mathf::Clamp(angle / lock, -1.0f, 1.0f);
}

/// The car's steering lock: its first wheel's, or its setting's when it has no wheels.
float SteerLock(const CarBehaviour& car) { return car.wheels.empty() ? car.carSetting.maxSteerAngle : car.wheels[0].maxSteer; }

}  // namespace

float PlayerBehaviour::CalculateSteerAngle(const Engine::GameObject& obj, const Vector3& targetPosition, float maxSteer) {
    const Vector3 f = obj.Forward();
    const Vector3 p = obj.Position();
    return FlatSteer(f.x, f.z, targetPosition.x - p.x, targetPosition.z - p.z, maxSteer);
}

float PlayerBehaviour::CalculateSteerAngle(const Engine::GameObject& obj, const Vector3& targetPosition, float maxSteer, SteerMemo& memo) {
    const Vector3 f = obj.Forward();
    const Vector3 p = obj.Position();
    const float c = targetPosition.x - p.x, d = targetPosition.z - p.z;
    const std::uint64_t forward = Engine::FloatBits(f.x) | std::uint64_t{Engine::FloatBits(f.z)} << 32;
    const std::uint64_t offset = Engine::FloatBits(c) | std::uint64_t{Engine::FloatBits(d)} << 32;
    const std::uint32_t lock = Engine::FloatBits(maxSteer);
    if (memo.have && memo.forward == forward && memo.offset == offset && memo.lock == lock) return memo.steer;
    memo.forward = forward;
    memo.offset = offset;
    memo.lock = lock;
    memo.steer = FlatSteer(f.x, f.z, c, d, maxSteer);
    memo.have = true;
    return memo.steer;
}

float PlayerBehaviour::CalculateSteerAngle(const Vector3& targetPosition) const {
    const CarBehaviour* car = Car.Get();
    return car ? SteerOf(*car, targetPosition) : 0.0f;
}

float PlayerBehaviour::SteerOf(const CarBehaviour& car, const Vector3& targetPosition) {
    return CalculateSteerAngle(car.GetGameObject(), targetPosition, SteerLock(car));
}

float PlayerBehaviour::BotSteerOf(const CarBehaviour& car, const Vector3& targetPosition) {
    return CalculateSteerAngle(car.GetGameObject(), targetPosition, SteerLock(car), steerMemo);
}

// One pass that stops once the order is known. A live driver's handle is the one with its id: the
// list's handles need no resolving.
bool PlayerBehaviour::ComesBefore(const std::vector<Engine::Ref<PlayerBehaviour>>& list, const PlayerBehaviour& bot,
                                  const PlayerBehaviour* me) {
    if (!me) return false;  // me at -1: no one stands before
    const std::uint64_t botId = bot.Id().Packed(), myId = me->Id().Packed();
    const auto listedFrom = [&list](std::size_t from, std::uint64_t id) {
        for (std::size_t i = from; i < list.size(); ++i)
            if (list[i].Id().Packed() == id) return true;
        return false;
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::uint64_t id = list[i].Id().Packed();
        // Me first (or the bot is me): the bot is ahead only when not listed at all.
        if (id == myId) return !listedFrom(i, botId);
        // The bot first: ahead when me is listed after it.
        if (id == botId) return listedFrom(i + 1, myId);
    }
    return false;  // neither listed: both at -1
}

void PlayerBehaviour::ScaleStats(CarBehaviour& car, float k) const {
    car.StatsSetting.Acceleration = initAcceleration * k;
    car.StatsSetting.Handling = initHandling * k;
    car.StatsSetting.MaxSpeed = initMaxSpeed * k;
    car.StatsSetting.Power = initPower * k;
}

Vector3 PlayerBehaviour::GetBestEmptyDirection(raycastHitScore& nearest) {
    dirEmptylist.clear();
    allCarBounds.clear();
    const CarBehaviour* car = Car.Get();
    const CarNavCalculate* tracker = nav.Get();
    const NodeInfor* node = tracker ? tracker->NearestNodeInfor.Get() : nullptr;
    if (!car) return Vector3::zero;
    const Engine::GameObject& self = car->GetGameObject();
    const Vector3 axis = node ? node->GetGameObject().Up() : Vector3::up;
    const Vector3 roadDirection = node ? node->Direction : self.Forward();
    const Vector3 forward = self.Forward();
    const Vector3 origin = self.Position() + Vector3(0.0f, kProbeLift, 0.0f);

    // The obstacles: every other racer, then every active traffic car. A car whose box lies beyond
    // the rays' reach, or (for a rigid frame) whose bounding sphere lies behind the car, cannot be
    // hit and is left out: every ray runs at least 0.5 along the car's forward axis. The reach
    // test is inlined into both loops, most cars being left out at once; the few near enough are
    // taken in out of line, so that the loops keep little in hand for the many.
    auto admit = [&](const Engine::GameObject& o, const Engine::Bounds& bounds, bool rigid) __attribute__((noinline)) {
        const Engine::Matrix4x4 toLocal = WorldToLocal(o);
        const Vector3 localOrigin = Point(toLocal, origin);
        if (bounds.SqrDistance(localOrigin) >= kProbeLength * kProbeLength) return;
        if (rigid) {
            const float along = Vector3::Dot(bounds.center - localOrigin, Direction(toLocal, forward));
            if (along < 0.0f && along * along > bounds.extents.sqrMagnitude()) return;
        }
        allCarBounds.push_back({bounds, toLocal, rigid});
    };
    auto add = [&](const CarBehaviour& other) __attribute__((always_inline)) {
        const Engine::GameObject& o = other.GetGameObject();
        const Engine::Bounds bounds = other.GetLocalBounds();
        const bool rigid = !o.Parent() && o.LocalScale() == Vector3::one;
        if (rigid) {
            // Far beyond the reach plus the box's farthest point from the car's origin, the box is
            // out of reach whatever the rounding: its frame is not built.
            const float reach = kProbeLength + bounds.center.magnitude() + bounds.extents.magnitude() + kReachMargin;
            if ((origin - o.LocalPosition()).sqrMagnitude() > reach * reach) return;
        }
        admit(o, bounds, rigid);
    };
    if (const IngameController* controller = IngameController::Registered())
        for (const Engine::Ref<PlayerBehaviour>& driver : controller->PlayerList) {
            const PlayerBehaviour* other = driver.Get();
            if (!other || other == this) continue;
            if (const CarBehaviour* otherCar = other->Car.Get()) add(*otherCar);
        }
    if (const MapController* map = MapController::Instance())
        for (const Engine::Ref<CarBehaviour>& npc : map->carNPCList)
            if (const CarBehaviour* traffic = npc.Get(); traffic && traffic->GetGameObject().ActiveInHierarchy()) add(*traffic);

    // The fan: -60, -30, 0, 30, 60 degrees about the node's up axis; each ray keeps its nearest
    // obstacle closer than kProbeLength (in `dis`) and how many it meets.
    std::array<Vector3, kRays> directions;
    std::array<int, kRays> hits{};
    // d = f cos a + (U x f) sin a + U (U . f)(1 - cos a): f turned by a about U.
    static constexpr std::array<float, kRays> kCos{0.5f, 0.8660254f, 1.0f, 0.8660254f, 0.5f};
    static constexpr std::array<float, kRays> kSin{-0.8660254f, -0.5f, 0.0f, 0.5f, 0.8660254f};
    const Vector3 side = Vector3::Cross(axis, forward);
    const Vector3 along = axis * Vector3::Dot(axis, forward);
    for (std::size_t j = 0; j < kRays; ++j) {
        directions[j] = (forward * kCos[j] + side * kSin[j] + along * (1.0f - kCos[j])).normalized();
        dis[j] = kProbeLength;
    }
    for (const CarBound& obstacle : allCarBounds) {
        Engine::Ray local;  // the car's frame is rigid: directions stay unit there
        local.origin = Point(obstacle.worldToLocal, origin);
        // A ray off the box's centre by more than the sphere around the box cannot hit it; in a
        // rigid frame that is measured in world space, before the ray is turned into the frame.
        const Vector3 toCentre = obstacle.bounds.center - local.origin;
        const Vector3 toCentreWorld = obstacle.rigid ? TransposedDirection(obstacle.worldToLocal, toCentre) : toCentre;
        const float radiusSq = obstacle.bounds.extents.sqrMagnitude();
        const float centreSq = toCentre.sqrMagnitude();
        for (int j = 0; j < kRays; ++j) {
            const Vector3& direction = directions[static_cast<std::size_t>(j)];
            if (obstacle.rigid) {
                const float along = Vector3::Dot(toCentreWorld, direction);
                if (centreSq - along * along > radiusSq || (along < 0.0f && centreSq > radiusSq)) continue;
            }
            local.direction = Direction(obstacle.worldToLocal, direction);
            float t = 0.0f;
            if (!obstacle.bounds.IntersectRay(local, t) || t >= kProbeLength) continue;
            ++hits[static_cast<std::size_t>(j)];
            dis[static_cast<std::size_t>(j)] = std::min(dis[static_cast<std::size_t>(j)], t);
        }
    }
    for (int j = 0; j < kRays; ++j) {
        const float w = dis[static_cast<std::size_t>(j)];
        raycastHitScore& ray = dirEmptylist.emplace_back();
        ray.Direction = directions[static_cast<std::size_t>(j)];
        ray.NearestPoint = origin + ray.Direction * w;
        ray.Distance = w;
        ray.Hit = hits[static_cast<std::size_t>(j)];
    }

    // Scores: the free room of the ray and its neighbours, the road's direction, and no hit at all.
    for (int k = 0; k < kRays; ++k) {
        float sum = 0.0f;
        for (int i = std::max(k - 3, 0); i < std::min(k + 3, kRays); ++i) sum += dirEmptylist[static_cast<std::size_t>(i)].Distance;
        raycastHitScore& ray = dirEmptylist[static_cast<std::size_t>(k)];
        ray.Score = sum + kProbeLength * Vector3::Dot(roadDirection, ray.Direction) + (ray.Hit == 0 ? kProbeLength : 0.0f);
    }
    // Highest score first; equal scores keep the fan's order (an insertion sort of five rays).
    for (std::size_t i = 1; i < dirEmptylist.size(); ++i)
        for (std::size_t k = i; k > 0 && dirEmptylist[k - 1].Score < dirEmptylist[k].Score; --k)
            std::swap(dirEmptylist[k - 1], dirEmptylist[k]);

    float smallest = 10000.0f;
    for (const raycastHitScore& ray : dirEmptylist)
        if (ray.Distance < smallest) {
            smallest = ray.Distance;
            nearest = ray;
        }
    return dirEmptylist.front().Direction * kProbeLength;
}

void PlayerBehaviour::DriveBot(CarBehaviour& driven) {
    CarBehaviour* car = &driven;
    CarNavCalculate* tracker = nav.Get();
    if (!tracker)
        if (CarNavCalculate* found = car->GetComponent<CarNavCalculate>()) {
            nav = Engine::Ref<CarNavCalculate>(*found);
            tracker = found;
        }
    NodeInfor* node = tracker ? tracker->NearestNodeInfor.Get() : nullptr;
    const IngameController* controller = IngameController::Registered();
    if (!node || !controller) return;  // no nearest node yet: the input stays as it is

    const State state = controller->StateGame;
    const bool ahead = ComesBefore(controller->PlayerList, *this, controller->MyPlayer.Get());
    const Engine::GameObject& self = car->GetGameObject();
    const Vector3 p = self.Position();
    CarBehaviour::Input& in = car->InputEntry;

    if (state == State::End) {
        const Vector3 w = Vector3::ClampMagnitude(p + node->Direction - node->Position, kEndReach);
        steer = BotSteerOf(*car, node->Position + w);
    } else {
        // Probe cache: a new probe on the first step, then every 10 frames.
        ++cacheFrameFindDirection;
        if (cacheFrameFindDirection > kProbeFrames - 1 || !haveCacheDirection) {
            bestDirection = GetBestEmptyDirection(nearestPoint);
            if (cacheFrameFindDirection >= kProbeFrames) cacheFrameFindDirection = 0;
            haveCacheDirection = true;
        }

        // Lane target: along the road from where the car is, or the lane point three nodes ahead
        // (looked up only when the car takes it). Above the speed the car keeps its line wherever
        // it is, so its offset from the centre line is only worked out below it.
        const auto keepsLine = [&] {
            if (car->speed > kLaneKeepSpeed) return true;
            const float x = laneFrame.InverseTransformX(node->GetGameObject(), p);
            return x > 0.0f && x < kLaneKeep;
        };
        Vector3 target;
        if (keepsLine()) {
            target = p + node->Direction;
        } else {
            NodeInfor* lookAhead = node;
            for (int i = 0; i < 3; ++i) {
                const auto& next = lookAhead->NextNodesList();
                if (!next.empty())
                    if (NodeInfor* following = next.front().Get()) lookAhead = following;
            }
            target = lookAhead->Position + lookAhead->Direction * kLaneAhead * sideRoad +
                     lookAhead->GetGameObject().Right() * sideRoad * kLaneRight;
        }

        // Obstacle brake: pulses of at most 0.5 s with one released frame between them.
        // The obstacle's bearing only matters once it is close, in a pulse that may go on.
        if (nearestPoint.Distance < kBrakeDistance && brakeTime < kBrakePulse &&
            Vector3::Dot(self.Forward(), (nearestPoint.NearestPoint - p).normalized()) > kBrakeCone) {
            in.Brake = true;
            brakeTime += Engine::Time::DeltaTime();
        } else {
            in.Brake = false;
            brakeTime = 0.0f;
        }

        // Aim: the free direction pulls the lane target in as the obstacle comes close.
        if (aimWeightFor != Engine::FloatBits(nearestPoint.Distance)) {
            aimWeightFor = Engine::FloatBits(nearestPoint.Distance);
            aimWeight = Engine::Mathf::Clamp01(
                TMath::Remap(Engine::Mathf::Clamp(nearestPoint.Distance, kAimNear, kAimFar), kAimFar, kAimNear, 0.0f, 1.0f));
        }
        steer = BotSteerOf(*car, target + ((p + bestDirection) - target) * aimWeight);

        if (isFirstChapter) {
            float m = 1.0f;
            if (ahead || tracker->LengthToEndPos <= kFinishStretch) {
                ScaleStats(*car, 0.6f);
                m = 0.6f;
            } else {
                ScaleStats(*car, 1.0f);
            }
            if (InKnockoutRace(*controller)) m = 0.6f;
            if (throttleTrack != currentTrack) {
                throttleTrack = currentTrack;
                const float track = static_cast<float>(currentTrack);
                throttleLift = std::max((track - 4.0f) * 0.25f, 0.0f) * 0.2f;
                throttleScale = TMath::RemapClamp(TMath::RemapClamp(track, 0.0f, 8.0f, 0.0f, 1.0f), 0.0f, 1.0f, 0.1f, 0.3f);
            }
            in.Accel = (m + throttleLift) * throttleScale;
        } else {
            DriveLaterChapter(*car, *node, ahead);
        }
    }

    in.RawSteer = TMath::Sign(steer);
    in.Steer = steer;
    if (state == State::End) in.Accel = 1.0f;
}

bool PlayerBehaviour::InKnockoutRace(const IngameController& controller) {
    const PlaymodeBase* mode = controller.CurrentPlayMode.Get();
    if (!mode) return false;
    // An object's id names it for the whole process, so a mode keeps its answer.
    if (!(mode->Id() == knockoutTestedMode)) {
        knockoutTestedMode = mode->Id();
        knockoutMode = dynamic_cast<const PlaymodeKnockoutTime*>(mode) != nullptr;
    }
    return knockoutMode;
}

void PlayerBehaviour::DriveLaterChapter(CarBehaviour& car, const NodeInfor& node, bool ahead) {
    CarBehaviour::Input& in = car.InputEntry;
    const CarNavCalculate* tracker = nav.Get();
    brakeWhenNearPlayer = false;
    if (!ahead) {
        const Engine::GameObject& self = car.GetGameObject();
        const Engine::Rigidbody* body = car.myRigidbody.Get();
        const float reach = std::max(4.0f, body ? body->Velocity().magnitude() : 0.0f);
        Engine::RaycastHit hit;
        const IngameController* controller = IngameController::Registered();
        const PlayerBehaviour* me = controller ? controller->MyPlayer.Get() : nullptr;
        const CarBehaviour* myCar = me ? me->Car.Get() : nullptr;
        if (myCar && Engine::Physics::Raycast(self.Position() + Vector3(0.0f, kProbeLift, 0.0f), self.Forward(), hit, reach, LayerCar))
            if (const Engine::Rigidbody* other = hit.rigidbody.Get(); other && &other->GetGameObject() == &myCar->GetGameObject())
                brakeWhenNearPlayer = true;
        if (tracker && tracker->LengthToEndPos > kFinishStretch && !brakeWhenNearPlayer) {
            // Catch-up: far behind the player and far from the finish.
            ScaleStats(car, 6.0f);
            in.Brake = false;
            in.Accel = std::fabs(1.0f - 1.2f * std::fabs(node.TurnLeftRight));
            return;
        }
    }
    ScaleStats(car, 1.0f);
    const float d = TMath::RemapClamp(static_cast<float>(currentTrack + 8 * currentChapter), 0.0f, 50.0f, 0.0f, 1.0f);
    in.Accel = d;
    if (car.speed > TMath::RemapClamp(d, 0.0f, 1.0f, 90.0f, 110.0f)) in.Accel = 0.0f;
    car.carSetting.brakePower = initBrakeForce * (1.0f - d);
    in.Brake = brakeWhenNearPlayer;
}

}  // namespace Vexor::Drivora2
