/*
 * Runs a train along sampled rails. The head's looping tween moves `anim` from 0 to 1, Update
 * turns it into a distance and places the head, then Follow places the carriages behind in the
 * same frame. Only the head does work in Update, so carriages depend on being linked through Back.
 */
#include "race/Train.h"

#include "engine/objects/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "race/track/SplineUtils.h"

namespace Vexor::Drivora2 {
namespace {

// Longest chain of carriages followed behind a head.
constexpr int kMaxCarriages = 64;

void Place(Engine::GameObject& carriage, const SplinePoint& p) {
    carriage.SetPositionAndRotation(p.Position, Engine::Quaternion::LookRotation(p.Direction * 100.0f, p.Normal));
}

}  // namespace

void Train::Start() {
    if (!Head) return;
    tween = Engine::Tweens::To<float>([this] { return anim; }, [this](float v) { anim = v; }, 1.0f, TravelTime)
                .SetEase(Engine::Ease::OutQuad)
                .SetLoops(-1, Engine::LoopType::Restart)
                .SetLink(*this);
}

void Train::Update() {
    if (!Head) return;
    const Railpath* path = Path.Get();
    if (!path || path->Positions.empty()) return;
    // OutQuad has `anim` at 0.75 halfway through TravelTime, so with MaxDistance 200 the head is
    // then at 150.
    const float d = MaxDistance * anim;
    const SplinePoint p = SplineUtils::GetPoint(d, path->Positions, hint);
    Place(GetGameObject(), p);
    CurrentDistance = d;
    hint = p.Hint;
    if (Train* back = Back.Get()) back->Follow(*this, hint);
}

void Train::Follow(Train& t, int startHint) {
    Train* front = &t;
    int h = startHint;
    // Walks the carriages behind; a chain that loops back on itself stops after the longest one.
    int left = kMaxCarriages;
    for (Train* carriage = this; carriage && carriage != &t && left-- > 0; carriage = carriage->Back.Get()) {
        // Computed even for a carriage without a rail, so those behind it keep their spacing. A
        // head at 50 with gaps of 8 gives 42, then 34.
        const float d = front->CurrentDistance - carriage->FollowDistance;
        carriage->CurrentDistance = d;
        if (const Railpath* path = carriage->Path.Get(); path && !path->Positions.empty()) {
            const SplinePoint p = SplineUtils::GetPointHintBack(d, path->Positions, h);
            Place(carriage->GetGameObject(), p);
            h = p.Hint;
        }
        front = carriage;
    }
    // A chain of exactly 64 leaves `left` at 0; a 65th carriage takes it to -1.
    if (left < 0 && !loopWarned) Engine::Log::Warning("[Train] the carriages behind {0} loop back on themselves", t.Name());
    loopWarned = loopWarned || left < 0;
}

}  // namespace Vexor::Drivora2
