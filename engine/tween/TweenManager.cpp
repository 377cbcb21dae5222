/*
 * Steps the root tweens from one frame hook and carries out the operations that act on slot
 * numbers. Update moves a tween's position on and, outside the plain case, hands it to Seek, which
 * turns the position into a run and a fraction, applies them through ApplyAt and fires the
 * callbacks. A sequence goes the same way, except that ApplyAt leads to its children, which are
 * moved through Seek in turn. Any callback may kill the tween being stepped, so the code reads
 * `dead` again after firing. Killing just marks records; Compact frees them once the step is over,
 * which keeps references held further up the stack usable.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Loop.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine {

namespace detail {
namespace {

// Lives inside the frame hook: the loop drops its hooks when the engine is reset, and with them
// this token, which then drops every tween.
struct HookToken {
    HookToken() = default;
    HookToken(const HookToken&) = delete;
    ~HookToken() { TweenManager::Get().HookDropped(); }
};

// The casts rely on `kind` matching the type of object that SetLink was given.
bool IsActive(Object& o, LinkKind kind) {
    return kind == LinkKind::Component ? static_cast<Component&>(o).IsActiveAndEnabled() : static_cast<GameObject&>(o).ActiveInHierarchy();
}

}  // namespace

// Does nothing for a tween without extras or with this callback unset, so callers need not test
// first.
void TweenManager::Fire(std::uint32_t index, std::function<void()> TweenExtras::*which) {
    const TweenExtras* extras = Cold(index).extras.get();
    if (!extras || !(extras->*which)) return;
    const std::function<void()> callback = extras->*which;
    callback();
}

// Delay plus all runs, in seconds: a delay of 0.5, a duration of 2 and 3 loops give 6.5. Endless
// loops count as one run, and a zero duration leaves just the delay.
float TweenManager::TotalLength(std::uint32_t index) const {
    const TweenRecord& r = At(index);
    return r.delay + (r.duration > 0.0f ? r.duration * static_cast<float>(std::max(Cold(index).loops, 1)) : 0.0f);
}

TweenExtras& TweenManager::Extras(std::uint32_t index) {
    TweenColdPart& c = Cold(index);
    if (!c.extras) c.extras = std::make_unique<TweenExtras>();
    // This flag takes the tween off the short path in Update, which neither fires callbacks nor
    // reads a custom curve.
    At(index).hasExtras = true;
    return *c.extras;
}

TweenManager& TweenManager::Get() {
    // Never destroyed: the hook token may drop tweens during static destruction.
    static TweenManager* manager = new TweenManager();
    return *manager;
}

void TweenManager::EnsureHook() {
    if (hookId != 0) return;
    // The lambda shares the token, so copying the lambda does not end it; HookDropped runs when
    // the last copy goes.
    auto token = std::make_shared<HookToken>();
    hookId = Loop::AddFrameHook([token] { TweenManager::Get().Update(); });
}

void TweenManager::HookDropped() {
    // Zero means no hook, so the next Create registers a new one.
    hookId = 0;
    Clear();
}

Tween TweenManager::Create(TweenKind kind, float duration) {
    EnsureHook();
    const SlotId id = records.Insert();
    const std::uint32_t index = id.index;
    // Slot 2500 lives in chunk 2, entry 452. Growing the vector moves the chunk pointers but not
    // the chunks, so references to cold parts hold.
    if ((index >> kColdChunkShift) >= coldChunks.size()) coldChunks.push_back(std::make_unique<TweenColdPart[]>(kColdChunkSize));
    TweenRecord& r = At(index);
    TweenColdPart& c = Cold(index);
    c.kind = kind;
    // Negative durations become 0, which finishes on the first step past the delay; infinities and
    // NaN become the largest float.
    r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : std::numeric_limits<float>::max();
    if (kind != TweenKind::Value) r.ease = Ease::Linear;
    if (kind == TweenKind::Sequence) {
        c.sequence = std::make_unique<SequenceData>();
        // A sequence starts empty; the Place functions raise its duration together with its
        // length.
        r.duration = 0.0f;
    }
    roots.push_back(index);
    return TweenAccess::Make(index, id.generation);
}

// `inRoom` decides how Release ends the plugin: by destructor call alone, or by delete.
void TweenManager::AttachPlugin(std::uint32_t index, TweenPlugin* plugin, bool inRoom) {
    At(index).plugin = plugin;
    Cold(index).pluginInRoom = inRoom;
}

TweenRecord* TweenManager::Lookup(std::uint32_t index, std::uint32_t generation) {
    TweenRecord* r = records.Find({index, generation});
    // A killed record keeps its slot until it is released, so its generation still matches and
    // `dead` has to be tested as well.
    return r && !r->dead ? r : nullptr;
}

void TweenManager::SetLink(std::uint32_t index, const Object& target, LinkKind kind, LinkBehaviour behaviour) {
    TweenRecord& r = At(index);
    Cold(index).link = target.Id();
    r.linkKind = kind;
    r.linkBehaviour = behaviour;
    // Forgets the object cached for an earlier link, so that LinkObject resolves the new id on
    // next use.
    r.linkTarget = nullptr;
}

Object* TweenManager::ResolveLink(std::uint32_t index) {
    TweenRecord& r = At(index);
    r.linkTarget = Resolve(Cold(index).link);
    r.linkResolvedAt = releasedIds;
    return r.linkTarget;
}

// Asks just whether the linked object still exists; a disabled target does not count as gone here.
bool TweenManager::TargetGone(std::uint32_t index) { return At(index).linkKind != LinkKind::None && !LinkObject(index); }

void TweenManager::Update() {
    // A callback that leads back into Update returns here, so no tween is stepped twice in one
    // frame.
    if (updating) return;
    updating = true;
    const float scaled = Time::DeltaTime();
    const float real = Time::UnscaledDeltaTime();
    // Tweens made during the step wait for the next frame.
    const std::size_t count = roots.size();
    for (std::size_t k = 0; k < count; ++k) {
        // Read by position, because a callback that creates a tween may reallocate `roots`.
        const std::uint32_t index = roots[k];
        TweenRecord& r = At(index);
        // A tween just placed in a sequence stays in `roots` until Compact, and its parent moves
        // it, so it is passed over here.
        if ((r.dead | r.paused | r.complete) || r.parent != kNoTween) continue;
        // The link holds while its object lives (and is active, for KillOnDisable).
        Object* linked = nullptr;
        if (r.linkKind != LinkKind::None) {
            linked = LinkObject(index);
            if (linked && r.linkBehaviour == LinkBehaviour::KillOnDisable && !IsActive(*linked, r.linkKind)) linked = nullptr;
            if (!linked) {
                Kill(index, false);
                continue;
            }
        }
        const float position = r.position + (r.realTime ? real : scaled);
        // With a delay of 0.5 and a duration of 2, position 1.5 gives 1 second played and a
        // progress of 0.5.
        const float played = position - r.delay;  // s
        // Most steps land inside the first run of a plain value tween.
        if ((r.started & !r.hasExtras) && r.plugin && played >= 0.0f && played < r.duration) {
            // Going past Seek is possible because run 0 looks the same under the three loop types
            // and there are no callbacks to fire.
            r.position = position;
            // 0 <= played < duration puts the progress in [0, 1] already: the curve needs no clamp.
            const float eased = Easing::EvaluateUnclamped(r.ease, played / r.duration, r.easeParams);
            if (linked)
                r.plugin->ApplyLinked(*linked, eased, r.snapping);
            else
                r.plugin->Apply(eased, 0, r.snapping);
            continue;
        }
        // Takes the remaining cases: delays, the first step, later runs, the end, callbacks, calls
        // and sequences.
        Seek(index, position, true);
    }
    updating = false;
    if (needsCompact) Compact();
}

void TweenManager::Startup(std::uint32_t index) {
    TweenRecord& r = At(index);
    TweenColdPart& c = Cold(index);
    // Set before onStart fires, so that completing the tween from that callback does not start it
    // a second time.
    r.started = true;
    if (r.plugin) {
        r.plugin->Capture(c.relative);
        if (c.speedBased && r.plugin->SupportsSpeed()) {
            const float speed = r.duration;
            // The speed held in `duration` becomes seconds: a distance of 10 at speed 4 takes 2.5.
            // A speed of 0 gives a zero duration, which ends at once.
            r.duration = speed > 0.0f ? r.plugin->Distance() / speed : 0.0f;
        }
    }
    // Endless runs of no length would have no end to reach, so the tween becomes a single run that
    // can complete.
    if (r.duration <= 0.0f && c.loops < 0) c.loops = 1;
    Fire(index, &TweenExtras::onStart);
}

// Sets the tween to `position`, delay included. With a delay of 1, a duration of 2 and 3 loops,
// position 6 is 5 seconds played: run 2, fraction 0.5. From 6 seconds played on, it is finished,
// at run 2 and fraction 1.
void TweenManager::Seek(std::uint32_t index, float position, bool forward) {
    TweenRecord& r = At(index);
    TweenColdPart& c = Cold(index);
    r.position = position;
    const float t = position - r.delay;
    if (t < 0.0f) {
        // Moving back into the delay puts a started tween on its start value; moving forward
        // through the delay applies nothing.
        if (!forward && r.started) ApplyAt(index, 0, 0.0f, false);
        r.complete = false;
        c.reportedRuns = 0;
        return;
    }
    if (!r.started) {
        Startup(index);
        if (r.dead) return;
    }
    const float d = r.duration;
    bool finished = false;
    std::int64_t run = 0;
    float fraction = 1.0f;
    if (d <= 0.0f || (c.loops > 0 && t >= d * static_cast<float>(c.loops))) {
        finished = true;
        run = std::max(c.loops, 1) - 1;
    } else if (t < d) {
        fraction = t / d;
    } else {
        const float q = t / d;
        const float whole = std::floor(q);
        // The cap keeps the float within the range of the 64-bit integer, as converting a larger
        // one is undefined.
        run = static_cast<std::int64_t>(std::min(whole, 1e15f));
        fraction = q - whole;
    }
    ApplyAt(index, run, fraction, forward);
    if (r.dead) return;
    Fire(index, &TweenExtras::onUpdate);
    if (r.dead) return;
    const std::int64_t runsDone = finished ? std::max(c.loops, 1) : run;
    if (!forward) {
        // Lowering the count when moving back lets the same runs be reported again when they are
        // replayed.
        c.reportedRuns = std::min(c.reportedRuns, runsDone);
    } else if (!(c.extras && c.extras->onStepComplete)) {
        c.reportedRuns = std::max(c.reportedRuns, runsDone);
    } else {
        // One long step can end several runs: going from run 0 to run 3 fires onStepComplete three
        // times, unless a callback kills the tween.
        while (c.reportedRuns < runsDone && !r.dead) {
            ++c.reportedRuns;
            Fire(index, &TweenExtras::onStepComplete);
        }
    }
    if (!finished) {
        r.complete = false;
        return;
    }
    if (forward && !r.complete && !r.dead) {
        // Set before the callback, so that calling Complete from onComplete does nothing.
        r.complete = true;
        Fire(index, &TweenExtras::onComplete);
        // A completed child stays alive, because its sequence may play it again in a later run or
        // backwards.
        if (!r.dead && c.autoKill && r.parent == kNoTween) Kill(index, false);
    }
}

void TweenManager::ApplyAt(std::uint32_t index, std::int64_t run, float fraction, bool forward) {
    TweenRecord& r = At(index);
    TweenColdPart& c = Cold(index);
    // Odd Yoyo runs play mirrored, so fraction 0.25 becomes 0.75. With 2 loops the last run is run
    // 1, and its fraction 1 becomes 0: the tween ends on its start value.
    const float local = (c.loopType == LoopType::Yoyo && (run & 1)) ? 1.0f - fraction : fraction;
    const float eased =
        (r.ease == Ease::Custom && c.extras && c.extras->curve) ? c.extras->curve(local) : Easing::Evaluate(r.ease, local, r.easeParams);
    switch (c.kind) {
        case TweenKind::Value:
            if (r.plugin) r.plugin->Apply(eased, c.loopType == LoopType::Incremental ? run : 0, r.snapping);
            break;
        // A call has no value to set; its effect comes from the callbacks Seek fires.
        case TweenKind::Call: break;
        case TweenKind::Sequence: SeekChildren(index, run, eased * c.sequence->length, forward); break;
    }
}

void TweenManager::SeekChildren(std::uint32_t index, std::int64_t run, float time, bool forward) {
    const TweenRecord& r = At(index);
    const TweenColdPart& c = Cold(index);
    SequenceData& s = *c.sequence;
    if (run != s.lastRun) {
        if (forward && run > s.lastRun) {
            // Play out the end of the run being left before starting the new one.
            const bool leavingBackward = c.loopType == LoopType::Yoyo && (s.lastRun & 1);
            MoveChildren(index, leavingBackward ? 0.0f : s.length);
            if (r.dead) return;
            // Yoyo turns round where the children stand, so they keep their state; the other loop
            // types begin again from the start.
            if (c.loopType != LoopType::Yoyo) ResetChildren(index);
        }
        // Has to follow ResetChildren, which puts lastRun back to 0.
        s.lastRun = run;
    }
    MoveChildren(index, time);
}

void TweenManager::MoveChildren(std::uint32_t index, float time) {
    const TweenRecord& r = At(index);
    SequenceData& s = *Cold(index).sequence;
    const float from = s.lastTime;
    const bool ahead = time >= from;
    // Stored before any callback runs, so a move started from inside one continues from the new
    // time.
    s.lastTime = time;
    for (std::size_t k = 0; k < s.items.size(); ++k) {
        // This reference holds while callbacks run, as Editable refuses new items once the
        // sequence has started.
        const SequenceItem& item = s.items[k];
        if (item.child == kNoTween) {
            // Fires when the step crosses the item's time, start excluded and end included, so two
            // adjoining steps do not both fire it. The initial lastTime of -1 lets a call at 0
            // fire on the first step. Moving backwards fires no calls.
            if (ahead && from < item.at && item.at <= time && item.callback) {
                const auto callback = item.callback;
                callback();
            }
        } else {
            TweenRecord& child = At(item.child);
            if (child.dead || TargetGone(item.child)) continue;
            // For a child placed at 2 with a length of 1, time 2.4 gives 0.4, and time 5 is held
            // at 1.
            const float local = std::min(time - item.at, TotalLength(item.child));
            if (local < 0.0f) {
                // The timeline moved back to before this child, so one that has started is rewound
                // to its beginning.
                if (!ahead && child.started) Seek(item.child, 0.0f, false);
            } else if (!(ahead && child.complete)) {
                Seek(item.child, local, ahead);
            }
        }
        if (r.dead) return;
    }
}

// Readies the children for another run without touching the values they animate. `started` stays
// set, so they keep the start values they captured and do not fire onStart again.
void TweenManager::ResetChildren(std::uint32_t index) {
    SequenceData& s = *Cold(index).sequence;
    s.lastTime = -1.0f;
    s.lastRun = 0;
    for (const SequenceItem& item : s.items) {
        if (item.child == kNoTween) continue;
        TweenRecord& child = At(item.child);
        TweenColdPart& childCold = Cold(item.child);
        child.position = 0.0f;
        child.complete = false;
        childCold.reportedRuns = 0;
        if (childCold.sequence) ResetChildren(item.child);
    }
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
    if (!records.At(index) || At(index).dead) return;
    TweenRecord& r = At(index);
    if (complete && Cold(index).loops >= 0 && !r.complete) Complete(index);
    // Completing may already have killed the tween through auto-kill; going on would fire onKill
    // twice.
    if (r.dead) return;
    MarkDead(index);
    Fire(index, &TweenExtras::onKill);
}

// Marks the tween and, for a sequence, everything nested in it. It fires no callbacks and frees
// nothing.
void TweenManager::MarkDead(std::uint32_t index) {
    At(index).dead = true;  // handles to it read as none from now on
    needsCompact = true;
    if (const SequenceData* s = Cold(index).sequence.get())
        for (const SequenceItem& item : s->items)
            if (item.child != kNoTween && !At(item.child).dead) MarkDead(item.child);
}

void TweenManager::Complete(std::uint32_t index) {
    TweenRecord& r = At(index);
    const TweenColdPart& c = Cold(index);
    if (r.dead || r.complete || c.loops < 0) return;
    if (TargetGone(index)) {
        Kill(index, false);
        return;
    }
    if (!r.started) {
        // Skips what is left of the delay. Startup has to run before TotalLength is read, because
        // it turns a speed into a duration.
        r.position = std::max(r.position, r.delay);
        Startup(index);
        if (r.dead || c.loops < 0) return;
    }
    Seek(index, TotalLength(index), true);
}

void TweenManager::Restart(std::uint32_t index) {
    TweenRecord& r = At(index);
    // Going to the end of the delay, not to 0, puts the value back on its start; the position is
    // set to 0 below so that the delay is waited out again.
    if (r.started && !TargetGone(index)) Seek(index, r.delay, false);
    if (r.dead) return;
    TweenColdPart& c = Cold(index);
    r.position = 0.0f;
    r.complete = false;
    c.reportedRuns = 0;
    r.paused = false;
    if (c.sequence) ResetChildren(index);
}

SequenceData* TweenManager::Editable(std::uint32_t sequence) {
    TweenRecord& r = At(sequence);
    // A position above 0 also refuses a sequence that is still waiting out its delay.
    if (r.started || r.position > 0.0f) {
        Log::Warning("A sequence cannot be changed once it has started playing");
        return nullptr;
    }
    return Cold(sequence).sequence.get();
}

bool TweenManager::Place(std::uint32_t sequence, Tween tween, float at, bool prepend) {
    SequenceData* s = Editable(sequence);
    if (!s) return false;
    const std::uint32_t childIndex = TweenAccess::Index(tween);
    TweenRecord* child = Lookup(childIndex, TweenAccess::Generation(tween));
    if (!child || childIndex == sequence) {
        Log::Warning("Only a live tween other than the sequence itself can be placed in a sequence");
        return false;
    }
    // A tween has one parent at most, since the parent moves it and releases it.
    if (child->parent != kNoTween || child->started || child->position > 0.0f) {
        Log::Warning("A tween that has started or is already in a sequence cannot be placed in a sequence");
        return false;
    }
    TweenColdPart& childCold = Cold(childIndex);
    // The child's length is needed now to lay out the timeline, while a speed becomes seconds only
    // when the tween starts.
    if (childCold.speedBased) {
        Log::Warning("A speed-based tween in a sequence runs on its value as seconds");
        childCold.speedBased = false;
    }
    if (childCold.loops < 0) {
        Log::Warning("A tween with endless loops in a sequence runs once");
        childCold.loops = 1;
    }
    child->parent = sequence;
    // Gets the child removed from `roots` at the next Compact.
    needsCompact = true;
    const float length = TotalLength(childIndex);
    if (prepend) {
        // Prepending a tween of 2 seconds moves items at 0 and 3 to 2 and 5.
        for (SequenceItem& item : s->items) item.at += length;
        at = 0.0f;
    }
    s->items.push_back({childIndex, at, {}});
    s->lastPlacedAt = at;
    // A tween of 2 seconds placed at 1 makes a 2.5 second sequence 3 seconds long; one that ends
    // earlier leaves the length as it is.
    s->length = prepend ? s->length + length : std::max(s->length, at + length);
    At(sequence).duration = s->length;
    return true;
}

bool TweenManager::PlaceCallback(std::uint32_t sequence, std::function<void()> callback, float at, bool prepend) {
    SequenceData* s = Editable(sequence);
    if (!s) return false;
    // Times below 0 are raised to 0. A call placed past the end stretches the sequence, so that
    // the timeline reaches it.
    s->items.push_back({kNoTween, prepend ? 0.0f : std::max(0.0f, at), std::move(callback)});
    s->length = std::max(s->length, s->items.back().at);
    At(sequence).duration = s->length;
    return true;
}

bool TweenManager::PlaceInterval(std::uint32_t sequence, float seconds, bool prepend) {
    SequenceData* s = Editable(sequence);
    if (!s) return false;
    seconds = std::max(0.0f, seconds);
    if (prepend) {
        for (SequenceItem& item : s->items) item.at += seconds;
    }
    // An interval is no item, just extra length: appended, it makes the next appended tween start
    // later.
    s->length += seconds;
    At(sequence).duration = s->length;
    return true;
}

int TweenManager::KillWhere(const Match& match, bool complete) {
    int killed = 0;
    // Fixed before the loop, so tweens created by callbacks during the kills are not matched.
    const std::size_t count = roots.size();
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t index = roots[k];
        const TweenRecord& r = At(index);
        if (r.dead || r.parent != kNoTween || !match(r, Cold(index))) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

// `match` must not create tweens, as that could reallocate `roots` under this loop.
int TweenManager::CountWhere(const Match& match) const {
    int n = 0;
    for (const std::uint32_t index : roots) {
        const TweenRecord& r = At(index);
        if (!r.dead && r.parent == kNoTween && match(r, Cold(index))) ++n;
    }
    return n;
}

void TweenManager::Release(std::uint32_t index) {
    // A child can be reached twice, from the dead list and from its sequence; the second visit
    // finds the slot empty and stops.
    if (!records.At(index)) return;
    TweenRecord& r = At(index);
    TweenColdPart& c = Cold(index);
    if (c.sequence)
        for (const SequenceItem& item : c.sequence->items)
            if (item.child != kNoTween) Release(item.child);
    if (r.plugin) {
        if (c.pluginInRoom) {
            // The room is part of the record or the cold part, so the plugin is destroyed in place
            // and no memory is freed.
            r.plugin->~TweenPlugin();
        } else {
            delete r.plugin;
        }
        r.plugin = nullptr;
    }
    c.extras.reset();
    c.sequence.reset();
    // Cold parts lie outside the slot map, so they are reset by hand; Create counts on finding
    // defaults in a reused slot.
    c = TweenColdPart{};
    records.Erase(records.IdAt(index));
}

void TweenManager::Compact() {
    needsCompact = false;
    std::vector<std::uint32_t> dead;
    std::erase_if(roots, [&](std::uint32_t index) {
        const TweenRecord& r = At(index);
        if (r.dead) dead.push_back(index);
        return r.dead || r.parent != kNoTween;
    });
    // Released after the sweep, because releasing a sequence also frees children whose slots may
    // still be listed in `roots`.
    for (const std::uint32_t index : dead) Release(index);
    records.TakeLowestFirst();
}

void TweenManager::Clear() {
    std::vector<std::uint32_t> live;
    records.ForEach([&](SlotId id, const TweenRecord& r) {
        // Children are left out, since releasing their sequence releases them. Collecting first
        // avoids erasing records while ForEach walks them.
        if (r.parent == kNoTween) live.push_back(id.index);
    });
    roots.clear();
    for (const std::uint32_t index : live) {
        MarkDead(index);
        Release(index);
    }
    records.TakeLowestFirst();
    // Cleared last, because MarkDead sets it.
    needsCompact = false;
}

}  // namespace detail
}  // namespace Engine
