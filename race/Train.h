#pragma once
// Trains that run round a rail sampled in advance: a head carriage driven by a tween, the others
// placed behind it along their own rails.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/tween/Tween.h"
#include "race/track/SplinePosLength.h"

namespace Engine {
class BezierSpline;
class GameObject;
}  // namespace Engine

namespace Vexor::Drivora2 {

/// A rail sampled in advance, with cumulative distances.
class Railpath : public Engine::Component {
public:
    std::vector<SplinePosLength> Positions;
};

/// Authoring settings of a rail and its carriages; nothing at run time.
class Railway : public Engine::Component {
public:
    Engine::Ref<Engine::BezierSpline> Rail;
    /// Seconds per run of the head along the rail (s).
    float TravelTime = 10.0f;
    std::vector<Engine::Ref<Engine::GameObject>> Trains;
    std::vector<float> Offset;
    Engine::Ref<Engine::GameObject> Output;
};

/// One carriage. The head runs MaxDistance along its rail in TravelTime seconds, easing out,
/// again and again; each carriage behind keeps FollowDistance behind the one in front.
class Train : public Engine::Component {
public:
    /// The rail it runs on.
    Engine::Ref<Railpath> Path;
    /// The carriage behind it, or none.
    Engine::Ref<Train> Back;
    /// This carriage leads and drives the others.
    bool Head = false;
    /// Seconds per run of the head along the rail (s).
    float TravelTime = 10.0f;
    /// Gap along the rail to the carriage in front (m).
    float FollowDistance = 0.0f;
    /// Distance along the rail this frame (m).
    float CurrentDistance = 0.0f;
    /// How far along the rail the head runs (m).
    float MaxDistance = 0.0f;
    /// The head's progress, 0 to 1, driven by `tween`.
    float anim = 0.0f;
    Engine::Tween tween;
    /// Where the last lookup on the rail ended.
    int hint = 0;

    /// Places this carriage and those behind it after the carriage `t`, resuming at `hint`.
    void Follow(Train& t, int hint);

    void Start() override;
    void Update() override;

private:
    bool loopWarned = false;
};

}  // namespace Vexor::Drivora2
