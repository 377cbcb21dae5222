#pragma once
// An object's frame held between frames: the track's nodes and their containers do not move during
// a race, while the drivers ask for points in a node's space every frame.
#include <array>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

/// An object's world pose known to be the same as when it was taken: kept while nothing in its
/// hierarchy changes (the top object's subtree stamp and the hierarchy's version stay the same).
/// A test reads the keys and the top object's stamp, not the object.
class HeldPose {
public:
    /// True when the pose held is `object`'s and nothing in its hierarchy changed since it was
    /// taken: its world pose is the same.
    bool Holds(const Engine::GameObject& object) const {
        return held == &object && Engine::GameObject::HierarchyVersion() == hierarchy && top->SubtreeChangeStamp() == topStamp;
    }
    /// Takes `object`'s pose (when it can be held); Holds tells whether it was.
    void Take(const Engine::GameObject& object);
    /// The object held, or nullptr.
    const Engine::GameObject* Held() const { return held; }

private:
    const Engine::GameObject* held = nullptr;
    const Engine::GameObject* top = nullptr;
    std::uint64_t hierarchy = 0, topStamp = 0;
};

/// What undoing the pose of one object and of its ancestors takes, kept while nothing in its
/// hierarchy changes (the top object's subtree stamp and the hierarchy's version stay the same).
/// Its answers are those of GameObject::InverseTransformPoint bit for bit: each level is undone the
/// way the engine does it, in the same order; a case it does not hold goes to the engine.
class HeldFrame {
public:
    /// `world` in the space of `object`, as object.InverseTransformPoint(world).
    Engine::Vector3 InverseTransformPoint(const Engine::GameObject& object, const Engine::Vector3& world);
    /// Its x alone.
    float InverseTransformX(const Engine::GameObject& object, const Engine::Vector3& world);
    /// True when the frame held is `object`'s and nothing in its hierarchy changed since it was
    /// taken: its world pose is the same.
    bool Holds(const Engine::GameObject& object) const { return pose.Holds(object); }
    /// Takes `object`'s frame (when it can be held); Holds tells whether it was. Its levels are
    /// read on the first point asked for.
    void Take(const Engine::GameObject& object);

private:
    /// One level: its local pose and what the engine's undo step keeps of it.
    struct Level {
        Engine::Vector3 position;
        Engine::Vector3 u;  // the rotation's vector part
        Engine::Vector3 scale;
        float s = 0.0f, sw = 0.0f;
        bool unitScale = true;
        // Identity levels came just above this one: they give back a point none of whose
        // coordinates is -0 or not finite as it came (one test for a run of them).
        bool identitiesAbove = false;
        // The level is an identity too: it is the run's end, with nothing to undo of its own.
        bool identity = false;
    };
    static constexpr int kMostLevels = 8;

    // What every point asked for reads comes first, beside the first levels: the held object and
    // its keys, then how many levels there are and whether they are read.
    HeldPose pose;
    int count = 0;
    /// The levels have been read since the frame was taken; general: they are left to the engine
    /// (a zero scale, or more of them than the frame holds).
    bool haveLevels = false, general = true;
    /// From the top object down to the held one, each run of identity levels folded into the
    /// level below it (or into a last entry of its own).
    std::array<Level, kMostLevels> levels;

    void TakeLevels();
    /// What UndoAbove leaves: no level to undo, or the engine's way to take.
    static constexpr int kNoLevel = -1, kEngine = -2;
    /// Holds `object`'s frame and undoes the levels above its last one on `p` (given in world
    /// space); returns the index of the last level left to undo, kNoLevel or kEngine.
    int UndoAbove(const Engine::GameObject& object, Engine::Vector3& p);
    /// One level undone on `p`, given in its parent's space.
    static Engine::Vector3 Undo(const Level& k, const Engine::Vector3& p);
};

}  // namespace Vexor::Drivora2
