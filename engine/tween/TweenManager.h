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

// What a frame's step of a plain value tween reads fills the first cache line; the plugin's
// room follows, so a step reads two lines of its record.
struct alignas(64) TweenRecord {
    TweenPlugin* plugin = nullptr;  // in `room`, or on the heap
    std::unique_ptr<TweenExtras> extras;
    std::uint32_t parent = kNoTween;
    float delay = 0.0f;     // s
    float duration = 0.0f;  // s of one run; a speed until a speed-based tween starts
    float position = 0.0f;  // s since the tween began, delay included
    Ease ease = Ease::OutQuad;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
    EaseParams easeParams;
    ObjectId link;
    bool dead = false;
    bool paused = false;
    bool realTime = false;
    bool started = false;
    bool complete = false;
    bool snapping = false;
    LinkKind linkKind = LinkKind::None;
    PluginRoom room;
    int loops = 1;  // -1: endless
    bool pluginInRoom = false;
    bool speedBased = false;
    bool relative = false;
    bool autoKill = true;
    TweenKind kind = TweenKind::Value;
    LoopType loopType = LoopType::Restart;
    std::int64_t reportedRuns = 0;
    std::unique_ptr<SequenceData> sequence;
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

    void Kill(std::uint32_t index, bool complete);
    void Complete(std::uint32_t index);
    void Restart(std::uint32_t index);
    /// Places `child` on the sequence's timeline at `at` seconds (Prepend: at 0, moving the rest).
    bool Place(std::uint32_t sequence, Tween child, float at, bool prepend);
    bool PlaceCallback(std::uint32_t sequence, std::function<void()> callback, float at, bool prepend);
    bool PlaceInterval(std::uint32_t sequence, float seconds, bool prepend);

    int KillWhere(const std::function<bool(const TweenRecord&)>& match, bool complete);
    int CountWhere(const std::function<bool(const TweenRecord&)>& match) const;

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
    /// The link's target while the link holds (alive, and active for KillOnDisable), else nullptr.
    Object* LinkedTarget(const TweenRecord& r) const;
    bool TargetGone(const TweenRecord& r) const;
    SequenceData* Editable(std::uint32_t sequence);

    SlotMap<TweenRecord> records;      // killed records stay until the step is over
    std::vector<std::uint32_t> roots;  // in creation order; holes are compacted after each step
    SignalKey hookId = 0;
    bool updating = false;
    bool needsCompact = false;
};

}  // namespace detail
}  // namespace Engine
