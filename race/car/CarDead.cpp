#include "race/car/CarDead.h"

#include <cmath>
#include <numbers>

#include "engine/math/FloatBits.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "race/BoundMesh.h"
#include "race/CarNavCalculate.h"
#include "race/car/CarBehaviour.h"
#include "race/track/NodeInfor.h"
#include "race/track/RaceLayers.h"

namespace Vexor::Drivora2 {

namespace {

constexpr const char* kTroubleTimer = "DeadAndRevival";

/// The car a collider belongs to: the nearest car component at or above it.
CarBehaviour* CarOf(const Engine::Collider& collider) { return collider.GetGameObject().GetComponentInParent<CarBehaviour>(true); }

/// Degrees either side of a limit within which AngleLimit works the angle out. The vectors' own
/// rounding moves the angle by far less.
constexpr double kAngleSlack = 0.5;

/// CarDead::Wrecked, built into the trouble test that runs for every car every frame.
[[gnu::always_inline]] inline bool WreckedBy(AngleLimit& limit, const Engine::Vector3& roadDirection, const Engine::Quaternion& rotation,
                                             float degrees) {
    // The axes as the columns of the rotation's matrix: the vectors the rotation turns them to,
    // up to rounding, for half the work. Only an answer near the limit needs them exactly.
    const Engine::Quaternion& q = rotation;
    const Engine::Vector3 forward(2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    const Engine::Vector3 up(2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z), 2.0f * (q.y * q.z + q.w * q.x));
    const int forwardBeyond = limit.Decided(roadDirection, forward, degrees);
    if (forwardBeyond == 1 || (forwardBeyond < 0 && limit.Exceeded(roadDirection, rotation * Engine::Vector3::forward, degrees)))
        return true;
    const int upBeyond = limit.Decided(Engine::Vector3::up, up, degrees);
    return upBeyond == 1 || (upBeyond < 0 && limit.Exceeded(Engine::Vector3::up, rotation * Engine::Vector3::up, degrees));
}

}  // namespace

void AngleLimit::SetLimit(float degrees) {
    limit = degrees;
    const double below = static_cast<double>(degrees) - kAngleSlack, above = static_cast<double>(degrees) + kAngleSlack;
    decides = below > 0.0 && above < 90.0;
    if (decides) {
        const double cosBelow = std::cos(below * std::numbers::pi / 180.0), cosAbove = std::cos(above * std::numbers::pi / 180.0);
        cosBelowSq = cosBelow * cosBelow;
        cosAboveSq = cosAbove * cosAbove;
    }
}

void CarDead::Awake() {
    Engine::GameObject& self = GetGameObject();
    if (!carNav)
        if (CarNavCalculate* found = self.GetComponent<CarNavCalculate>()) carNav = Engine::Ref<CarNavCalculate>(*found);
    if (!carBehaviour)
        if (CarBehaviour* found = self.GetComponent<CarBehaviour>()) carBehaviour = Engine::Ref<CarBehaviour>(*found);
    if (!rigidbody)
        if (Engine::Rigidbody* found = self.GetComponent<Engine::Rigidbody>()) rigidbody = Engine::Ref<Engine::Rigidbody>(*found);
    if (!boundMesh)
        if (BoundMesh* found = self.GetComponent<BoundMesh>()) boundMesh = Engine::Ref<BoundMesh>(*found);
    CollidersList.clear();
    for (Engine::Collider* collider : self.GetComponentsInChildren<Engine::Collider>(true))
        if (!dynamic_cast<Engine::WheelCollider*>(collider)) CollidersList.emplace_back(collider);
}

void CarDead::Start() {
    SetCollisionWithOtherCar(true);
    watching = true;
}

void CarDead::SetCollisionWithOtherCar(bool collide) {
    for (const Engine::Ref<Engine::Collider>& ref : CollidersList)
        if (Engine::Collider* collider = ref.Get()) collider->GetGameObject().SetLayer(collide ? RaceLayers::Car : RaceLayers::CarDead);
}

bool CarDead::Blocked() const {
    const CarBehaviour* car = carBehaviour.Get();
    return !IsAllowDead || (car && car->CarState == CarBehaviour::State::Ended);
}

void CarDead::DeadAndRevival() {
    CarNavCalculate* nav = carNav.Get();
    NodeInfor* node = nav ? nav->NearestNodeInfor.Get() : nullptr;
    if (!node) return;
    const Engine::GameObject& nodeObject = node->GetGameObject();
    const Engine::Vector3 position = node->Position + nodeObject.Up();
    const Engine::Quaternion rotation = nodeObject.Rotation();
    Dead();
    Revival(position, rotation, kPassThroughSeconds);
}

void CarDead::Dead() {
    if (Blocked()) return;
    SetCollisionWithOtherCar(false);
    OnDead.Raise(GetGameObject().Position());
}

void CarDead::Revival(const Engine::Vector3& position, const Engine::Quaternion& rotation, float timeToRevival) {
    if (Blocked()) return;
    Engine::Rigidbody* body = rigidbody.Get();
    if (CarBehaviour* car = carBehaviour.Get()) {
        car->ResetWheel();
        car->InputEntry.Steer = 0.0f;
        car->InputEntry.RawSteer = 0.0f;
        car->InputEntry.Dritf = false;
        car->dritfFactor = 0.0f;
    }
    if (body) body->SetAngularVelocity(Engine::Vector3::zero);
    Engine::GameObject& self = GetGameObject();
    self.SetPositionAndRotation(position, rotation);
    if (body) body->SetVelocity(self.Forward() * kRevivalSpeed);
    passThrough.Stop();
    passThrough = StartRoutine(PassThrough(timeToRevival));
    OnRevival.Raise();
}

Engine::Routine CarDead::PassThrough(float seconds) {
    co_await Engine::WaitRealSeconds(seconds);
    while (OverlapsOtherCar()) co_await Engine::WaitRealSeconds(kRecheckSeconds);
    SetCollisionWithOtherCar(true);
}

bool CarDead::OverlapsOtherCar() const {
    const Engine::GameObject& self = GetGameObject();
    const Engine::Bounds box = boundMesh ? boundMesh->Bounds : Engine::Bounds();
    const Engine::Vector3 scale = self.LossyScale();
    const Engine::Vector3 halfExtents{std::abs(box.extents.x * scale.x), std::abs(box.extents.y * scale.y),
                                      std::abs(box.extents.z * scale.z)};
    Engine::Physics::SyncTransforms();
    for (const Engine::Collider* collider : Engine::Physics::OverlapBox(self.TransformPoint(box.center), halfExtents, self.Rotation())) {
        const CarBehaviour* owner = CarOf(*collider);
        if (owner && owner != carBehaviour.Get()) return true;
    }
    return false;
}

bool CarDead::IsInTrouble() const {
    const CarNavCalculate* nav = carNav.Get();
    const NodeInfor* node = nav ? nav->NearestNodeInfor.Get() : nullptr;
    return node && IsInTroubleAt(*node);
}

// Built into the frame step, which runs it for every car every frame.
[[gnu::always_inline]] inline bool CarDead::IsInTroubleAt(const NodeInfor& node) const {
    const Engine::GameObject& self = GetGameObject();
    // Stuck, wrecked or fallen, tested in that order up to the first that holds (every frame). The
    // body is looked up only for a car that touches something.
    if (!contacts.empty())
        if (const Engine::Rigidbody* body = rigidbody.Get(); body && body->Velocity().magnitude() < 1.0f) return true;
    if (WreckedBy(deadAngle, node.Direction, self.Rotation(), AngleDead)) return true;
    // A car that left the road where nothing is below it tumbles as it falls, so its angles alone
    // would keep cancelling the timer.
    // The node's up axis is turned again only when its rotation has changed bits; while the node's
    // pose is held, its rotation is still nodeUpFrom and is not read again.
    const Engine::GameObject& nodeObject = node.GetGameObject();
    if (!nodePose.Holds(nodeObject)) {
        const Engine::Quaternion nodeRotation = nodeObject.Rotation();
        if (!nodeUpMade || !Engine::SameBits(nodeRotation, nodeUpFrom)) {
            nodeUp = nodeRotation * Engine::Vector3::up;
            nodeUpFrom = nodeRotation;
            nodeUpMade = true;
        }
        nodePose.Take(nodeObject);
    }
    return Engine::Vector3::Dot(self.Position() - node.Position, nodeUp) < -kFallenDepth;
}

bool CarDead::Wrecked(AngleLimit& limit, const Engine::Vector3& roadDirection, const Engine::Quaternion& rotation, float degrees) {
    return WreckedBy(limit, roadDirection, rotation, degrees);
}

void CarDead::Update() {
    if (!watching) return;
    const CarNavCalculate* nav = carNav.Get();
    const CarBehaviour* car = carBehaviour.Get();
    const NodeInfor* node = nav ? nav->NearestNodeInfor.Get() : nullptr;
    if (!node || !car || car->CarState != CarBehaviour::State::Running) return;
    if (!IsInTroubleAt(*node)) {
        if (troubleTimed) CancelInvoke(kTroubleTimer);
        troubleTimed = false;
        return;
    }
    TimeTrouble();
}

void CarDead::TimeTrouble() {
    if (!IsInvoking(kTroubleTimer))
        Invoke(
            kTroubleTimer, [this] { DeadAndRevival(); }, kTroubleSeconds);
    troubleTimed = true;
}

void CarDead::OnTriggerEnter(Engine::Collider& other) {
    if (watching && other.GetGameObject().CompareTag(kDeadTriggerTag)) DeadAndRevival();
}

void CarDead::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.collider) contacts.insert(collision.collider.Id().Packed());
}

void CarDead::OnCollisionExit(const Engine::Collision& collision) { contacts.erase(collision.collider.Id().Packed()); }

void WreckageScript::Awake() {
    if (!rigidbody)
        if (Engine::Rigidbody* found = GetGameObject().GetComponent<Engine::Rigidbody>())
            rigidbody = Engine::Ref<Engine::Rigidbody>(*found);
    if (Engine::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(true);
}

void WreckageScript::OnCollisionEnter(const Engine::Collision& collision) {
    const Engine::Collider* other = collision.collider.Get();
    const CarBehaviour* car = other ? CarOf(*other) : nullptr;
    if (!car) return;
    isHitCar = true;
    if (Engine::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(false);
    if (Engine::Rigidbody* carBody = collision.rigidbody.Get()) carBody->SetVelocity(collision.relativeVelocity);
}

}  // namespace Vexor::Drivora2
