#pragma once
// Inside the tween area: the pool of tweens and the per-frame step.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"
#include "engine/platform/SlotMap.h"
#include "engine/tween/TweenPlugins.h"

namespace Engine {

/// Inside the tween area: makes and reads handles.
struct TweenAccess {
    static Tween Make(std::uint32_t index, std::uint32_t generation) { return Tween(index, generation); }
    static Sequence MakeSequence(const Tween& t) { return Sequence(t.index, t.generation); }
    static std::uint32_t Index(const Tween& t) { return t.index; }
    static std::uint32_t Generation(const Tween& t) { return t.generation; }
};

namespace detail {

inline constexpr std::uint32_t kNoTween = 0xFFFFFFFFu;

enum class TweenKind : std::uint8_t { Value, Call, Sequence };
enum class LinkKind : std::uint8_t { None, Component, GameObject };

/// The callbacks and custom curve of a tween; apart from the record, as most tweens have none.
struct TweenExtras {
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::function<float(float)> curve;
};

/// One entry of a sequence's timeline: a tween (child) or a call at a time.
struct SequenceItem {
    std::uint32_t child = kNoTween;
    float at = 0.0f;  // s from the sequence's start
    std::function<void()> callback;
};

struct SequenceData {
    std::vector<SequenceItem> items;
    float length = 0.0f;        // s
    float lastPlacedAt = 0.0f;  // where Join places
    float lastTime = -1.0f;     // timeline position of the last step; -1 before the run's first step
    std::int64_t lastRun = 0;
};

// What a frame's step reads and writes. The fields the step of a plain value tween needs fill
// the first cache line and a small plugin the second, so that step touches one 128-byte block
// (aligned as one, so the memory system fetches both lines together); the rest of the tween is
// kept apart, in its TweenColdPart.
struct alignas(128) TweenRecord {
    TweenPlugin* plugin = nullptr;  // in `room`, in the cold part's room, or on the heap
    // The link's object as last resolved (nullptr: none or not yet), and detail::releasedIds then:
    // while no id has been released since, it is still the object the link names.
    Object* linkTarget = nullptr;
    std::uint64_t linkResolvedAt = 0;
    float delay = 0.0f;     // s
    float duration = 0.0f;  // s of one run; a speed until a speed-based tween starts
    float position = 0.0f;  // s since the tween began, delay included
    EaseParams easeParams;
    Ease ease = Ease::OutQuad;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
    std::uint32_t parent = kNoTween;
    LinkKind linkKind = LinkKind::None;
    bool dead = false;
    bool paused = false;
    bool complete = false;
    bool started = false;
    bool realTime = false;
    bool snapping = false;
    bool hasExtras = false;  // the cold part holds callbacks or a custom curve
    NearPluginRoom room;
};
static_assert(sizeof(TweenRecord) == 128, "a step's record is two cache lines");

/// What a frame's step of a plain value tween does not read.
struct TweenColdPart {
    ObjectId link;
    std::unique_ptr<TweenExtras> extras;
    std::unique_ptr<SequenceData> sequence;
    std::int64_t reportedRuns = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    TweenKind kind = TweenKind::Value;
    bool pluginInRoom = false;
    bool speedBased = false;
    bool relative = false;
    bool autoKill = true;
    FarPluginRoom room;
};

/// Every tween of the process. Records stay where they are as the table grows, so references
/// survive new tweens being made from callbacks and a frame's step walks memory in order; killed
/// records are released after the step, and the lowest free records are reused first.
class TweenManager {
public:
    static TweenManager& Get();

    Tween Create(TweenKind kind, float duration);
    void AttachPlugin(std::uint32_t index, TweenPlugin* plugin, bool inRoom);
    /// The live record a handle names, or nullptr.
    TweenRecord* Lookup(std::uint32_t index, std::uint32_t generation);
    /// The record in slot `index`, which is in use.
    TweenRecord& At(std::uint32_t index) { return records[index]; }
    const TweenRecord& At(std::uint32_t index) const { return records[index]; }
    /// The cold part of the tween in slot `index`, which is in use.
    TweenColdPart& Cold(std::uint32_t index) { return coldChunks[index >> kColdChunkShift][index & (kColdChunkSize - 1)]; }
    const TweenColdPart& Cold(std::uint32_t index) const { return coldChunks[index >> kColdChunkShift][index & (kColdChunkSize - 1)]; }
    /// The callbacks and curve of the tween in slot `index`, made on first use.
    TweenExtras& Extras(std::uint32_t index);

    void Kill(std::uint32_t index, bool complete);
    void Complete(std::uint32_t index);
    void Restart(std::uint32_t index);
    /// Places `child` on the sequence's timeline at `at` seconds (Prepend: at 0, moving the rest).
    bool Place(std::uint32_t sequence, Tween child, float at, bool prepend);
    bool PlaceCallback(std::uint32_t sequence, std::function<void()> callback, float at, bool prepend);
    bool PlaceInterval(std::uint32_t sequence, float seconds, bool prepend);

    using Match = std::function<bool(const TweenRecord&, const TweenColdPart&)>;
    int KillWhere(const Match& match, bool complete);
    int CountWhere(const Match& match) const;
    /// Links the tween in slot `index` to `target`.
    void SetLink(std::uint32_t index, const Object& target, LinkKind kind, LinkBehaviour behaviour);

    /// The frame's step of every root tween.
    void Update();
    /// Drops every tween without callbacks (the engine was reset).
    void Clear();
    void HookDropped();

private:
    void EnsureHook();
    void Startup(std::uint32_t index);
    void Seek(std::uint32_t index, float position, bool forward);
    void ApplyAt(std::uint32_t index, std::int64_t run, float fraction, bool forward);
    void SeekChildren(std::uint32_t index, std::int64_t run, float time, bool forward);
    void MoveChildren(std::uint32_t index, float time);
    void ResetChildren(std::uint32_t index);
    void MarkDead(std::uint32_t index);
    void Release(std::uint32_t index);
    void Compact();
    /// The live object the tween's link names, or nullptr; resolved again only once an object id
    /// has been released since the last time.
    Object* LinkObject(std::uint32_t index) {
        const TweenRecord& r = At(index);
        return r.linkTarget && r.linkResolvedAt == releasedIds ? r.linkTarget : ResolveLink(index);
    }
    Object* ResolveLink(std::uint32_t index);
    bool TargetGone(std::uint32_t index);
    float TotalLength(std::uint32_t index) const;
    /// Runs a copy of one of the tween's callbacks, so a callback may replace itself.
    void Fire(std::uint32_t index, std::function<void()> TweenExtras::*which);
    SequenceData* Editable(std::uint32_t sequence);

    static constexpr std::uint32_t kColdChunkShift = 10;
    static constexpr std::uint32_t kColdChunkSize = 1u << kColdChunkShift;

    SlotMap<TweenRecord> records;  // killed records stay until the step is over
    // Cold parts by slot, in fixed chunks so that references to them hold as the table grows.
    std::vector<std::unique_ptr<TweenColdPart[]>> coldChunks;
    std::vector<std::uint32_t> roots;  // in creation order; holes are compacted after each step
    SignalKey hookId = 0;
    bool updating = false;
    bool needsCompact = false;
};

}  // namespace detail
}  // namespace Engine
