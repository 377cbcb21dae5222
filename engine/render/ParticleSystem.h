#pragma once
// A particle emitter kept as recorded state: what plays, how fast and how much it would emit
// (nothing is drawn in the headless build).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/objects/Component.h"

namespace Engine {

/// How Stop treats the particles already out.
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

/// Particles emitted at one moment of a cycle.
struct ParticleBurst {
    /// Seconds into the cycle (s).
    float time = 0.0f;
    /// Particles emitted.
    int count = 0;
};

/// An emitter with the play state and the main and emission settings of an effect. A cycle lasts
/// `duration` seconds of game time scaled by `simulationSpeed`; a looping system starts a new one,
/// a one-shot stops emitting at the end of its cycle and is stopped once its last particles
/// (`startLifetime`) are gone.
class ParticleSystem : public Component {
    // What a frame's update of a playing system and a car's wheel smoke of every physics step read
    // comes first, next to the component's own fields: a system then spans as few cache lines as it can.
    enum class State { Stopped, Playing, Finishing, Stopping };
    State state = State::Stopped;
    float playbackTime = 0.0f;  // s into the cycle
    float fadeLeft = 0.0f;      // s until the last particle of a finishing or stopping system is gone

public:
    /// Length of one cycle (s).
    float duration = 5.0f;
    /// Whether a cycle starts again after the last.
    bool loop = true;
    /// How long an emitted particle lives (s).
    float startLifetime = 5.0f;
    /// Factor on game time for this system.
    float simulationSpeed = 1.0f;
    /// Whether the emission module emits.
    bool emissionEnabled = true;
    /// Particles emitted per second while playing (1/s).
    float rateOverTime = 10.0f;
    /// Colour of new particles.
    Color startColor = Color::white;
    /// Factor on the size of new particles.
    float startSizeMultiplier = 1.0f;
    /// Bursts of one cycle.
    std::vector<ParticleBurst> bursts;
    /// Starts playing on creation.
    bool playOnAwake = false;
    /// A component woken (Component::WakeUpdate) when this system starts to play, for one that
    /// idles while it does not.
    Ref<Component> wakeOnPlay;

    /// Starts a cycle of this system and, when asked, of those of its descendants; a system that
    /// plays goes on as it is.
    void Play(bool withChildren = true);
    /// Stops emitting; with StopEmittingAndClear the particles out vanish too.
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes the particles out without changing whether the system plays.
    void Clear(bool withChildren = true);
    /// Playing: a cycle runs, or a one-shot's last particles live on (not after Stop).
    bool IsPlaying() const { return state == State::Playing || state == State::Finishing; }
    /// Stopped: not playing and no particle left.
    bool IsStopped() const { return state == State::Stopped; }
    /// Playing and emitting.
    bool IsEmitting() const { return state == State::Playing && emissionEnabled; }
    /// Seconds into the present cycle (s, scaled by simulationSpeed).
    float PlaybackTime() const { return playbackTime; }
    /// Number of cycles Play started.
    int PlayCount() const { return playCount; }

    /// Count of the first burst (0 without bursts).
    int FirstBurstCount() const { return bursts.empty() ? 0 : bursts.front().count; }
    /// Sets the count of the first burst, adding one at the cycle's start when there is none.
    void SetFirstBurstCount(int count);

    void Awake() override;
    void Update() override;

private:
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void ClearSelf();
    void SetStopped();

    int playCount = 0;

    // A stop of a tree leaves each system in it with nothing for a stop of that kind to do: a
    // playing or finishing one stopping (whose fade is not over) or stopped, a stopped one cleared.
    // Only a system made or copied, one that starts to play, or one that becomes stopped on its own
    // (at the end of a fade or a cycle) can undo that: each moves `stopEpoch` on. While it and the
    // tree's shape stay, stopping the same tree again changes nothing and is passed over.
    static inline std::uint64_t stopEpoch = 0;
    struct Counted {
        Counted() { ++stopEpoch; }
        Counted(const Counted&) : Counted() {}
        Counted& operator=(const Counted&) = default;
    };
    Counted counted;
    std::uint64_t quietEpoch = ~std::uint64_t{0};  // stopEpoch after the last stop of the tree
    std::uint64_t quietShape = 0;                  // GameObject::HierarchyVersion() then
    bool quietCleared = false;                     // that stop cleared
};

}  // namespace Engine
