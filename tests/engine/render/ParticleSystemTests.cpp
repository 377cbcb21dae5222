/*
 * Exercises particle systems through playing, stopping, fading, clearing and copying, along with
 * LOD groups and animator parameters. A system plays and emits, may then stop emitting while its
 * last particles live on, and counts as stopped once those are gone. Game time moves through
 * Loop::Advance, so the expectations depend on how many frames ran before them. StopScript plays
 * one scenario in two ways, and its recorded lines are compared one by one.
 */
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Instantiate.h"
#include "engine/render/Animator.h"
#include "engine/render/LODGroup.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

using ParticleSystemTest = EngineTest;

TEST_F(ParticleSystemTest, PlaysAndStopsWithOrWithoutItsChildren) {
    GameObject& root = GameObject::Create("Exhaust");
    GameObject& child = GameObject::Create("Flame");
    child.SetParent(&root);
    ParticleSystem& rootPs = root.AddComponent<ParticleSystem>();
    ParticleSystem& childPs = child.AddComponent<ParticleSystem>();
    EXPECT_TRUE(rootPs.IsStopped());
    EXPECT_FALSE(rootPs.IsPlaying());

    // Passing false leaves the children alone; the plain Play() below takes them along. The root
    // is already running by then, so only the child starts a new cycle.
    rootPs.Play(false);
    EXPECT_TRUE(rootPs.IsPlaying());
    EXPECT_TRUE(childPs.IsStopped());
    rootPs.Play();
    EXPECT_TRUE(childPs.IsPlaying());
    EXPECT_EQ(rootPs.PlayCount(), 1) << "playing again goes on with the running cycle";

    // A plain stop ends emission but keeps the live particles, so the system is neither playing
    // nor stopped until they are gone.
    rootPs.Stop(false);
    EXPECT_FALSE(rootPs.IsPlaying());
    EXPECT_FALSE(rootPs.IsStopped()) << "its particles live on";
    EXPECT_TRUE(childPs.IsPlaying());

    // The clear removes the particles as well, so both systems count as stopped with no frame run.
    // The root had already stopped emitting and still has to be cleared.
    rootPs.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(rootPs.IsStopped());
    EXPECT_TRUE(childPs.IsStopped());
}

TEST_F(ParticleSystemTest, StoppedParticlesFadeOverTheirLifetimeOrAtAClear) {
    ParticleSystem& ps = GameObject::Create("Smoke").AddComponent<ParticleSystem>();
    ps.startLifetime = 0.5f;
    ps.Play();
    Loop::Advance(10, 0.1);
    EXPECT_TRUE(ps.IsPlaying()) << "a looping system plays on";
    ps.Stop();
    // This is 0.4 s into a fade of 0.5 s; the two frames after it bring it to 0.6 s and end it.
    Loop::Advance(4, 0.1);
    EXPECT_FALSE(ps.IsStopped());
    Loop::Advance(2, 0.1);
    EXPECT_TRUE(ps.IsStopped());

    ps.Play();
    ps.Clear();
    EXPECT_TRUE(ps.IsPlaying()) << "a clear leaves a playing system playing";
    ps.Stop(true);
    // Clearing after a plain stop ends the fade at once.
    ps.Clear();
    EXPECT_TRUE(ps.IsStopped());
}

TEST_F(ParticleSystemTest, AOneShotStopsByItselfInGameTimeScaledByItsSpeed) {
    ParticleSystem& ps = GameObject::Create("Spark").AddComponent<ParticleSystem>();
    ps.loop = false;
    ps.duration = 1.0f;
    ps.startLifetime = 0.5f;
    ps.simulationSpeed = 2.0f;  // the cycle takes 0.5 s of game time, its particles 0.25 s more
    ps.Play();
    // At double speed 0.4 s of game time is 0.8 s of the 1 s cycle. Two more frames reach 1.2 s,
    // past the cycle but within the 0.5 s that the last particles live. The final two reach 1.6 s,
    // past 1.5 s, and the system is stopped.
    Loop::Advance(4, 0.1);
    EXPECT_TRUE(ps.IsEmitting());
    Loop::Advance(2, 0.1);
    EXPECT_TRUE(ps.IsPlaying()) << "the last particles live on";
    EXPECT_FALSE(ps.IsEmitting());
    Loop::Advance(2, 0.1);
    EXPECT_TRUE(ps.IsStopped());

    // Playing from the stopped state begins a new cycle: the count goes up and the playback time
    // returns to zero.
    ps.Play();
    EXPECT_EQ(ps.PlayCount(), 2);
    EXPECT_FLOAT_EQ(ps.PlaybackTime(), 0.0f);
}

TEST_F(ParticleSystemTest, ASystemStoppedForFramesRunsItsCycleWhenPlayedAgain) {
    GameObject& root = GameObject::Create("Dust");
    ParticleSystem& ps = root.AddComponent<ParticleSystem>();
    ParticleSystem& child = root.CreateChild("Puff").AddComponent<ParticleSystem>();
    for (ParticleSystem* p : {&ps, &child}) {
        p->loop = false;
        p->duration = 0.2f;
        p->startLifetime = 0.1f;
    }
    // These frames pass before the first play, so idle time would show below if it counted towards
    // the cycle.
    Loop::Advance(3, 0.1);
    ps.Play();
    // 0.2 s completes the cycle, while the particles have up to 0.1 s left. Both systems are
    // therefore still playing but no longer emitting.
    Loop::Advance(2, 0.1);
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_FALSE(child.IsEmitting()) << "the child played with its parent and ended its cycle";
    Loop::Advance(2, 0.1);
    EXPECT_TRUE(ps.IsStopped());
    EXPECT_TRUE(child.IsStopped());
    Loop::Advance(3, 0.1);
    ps.Play(false);
    Loop::Advance(1, 0.1);
    // One frame after the replay reads 0.1 s: neither the old cycle nor the idle frames carry
    // over.
    EXPECT_FLOAT_EQ(ps.PlaybackTime(), 0.1f);
    EXPECT_TRUE(child.IsStopped());
}

namespace {

/// What a tree's systems show after each step of a script of plays, frames, stops of the whole tree
/// and systems joining it. The tree is stopped whole, or (`eachAlone`) system by system in the order
/// a whole stop takes them, which is what a whole stop must come to.
std::vector<std::string> StopScript(bool eachAlone) {
    // Three nested systems that end differently: Exhaust keeps the default looping and fades for
    // 0.3 s, Flame is a one-shot of 0.2 s plus 0.1 s of fading, and Spark's particles have no
    // lifetime.
    GameObject& root = GameObject::Create("Exhaust");
    GameObject& flame = root.CreateChild("Flame");
    GameObject& spark = flame.CreateChild("Spark");
    ParticleSystem& exhaust = root.AddComponent<ParticleSystem>();
    exhaust.startLifetime = 0.3f;
    ParticleSystem& flames = flame.AddComponent<ParticleSystem>();
    flames.loop = false;
    flames.duration = 0.2f;
    flames.startLifetime = 0.1f;
    spark.AddComponent<ParticleSystem>().startLifetime = 0.0f;
    // Stops the tree in one call or system by system. The second way passes false, so that a
    // parent's stop does not reach its children before their own turn.
    const auto stop = [&](ParticleSystemStopBehavior behavior) {
        if (!eachAlone) return exhaust.Stop(true, behavior);
        root.ForEachComponentInChildren<ParticleSystem>(true, [&](ParticleSystem& ps) { ps.Stop(false, behavior); });
    };
    std::vector<std::string> shown;
    // Writes one line per system found in the tree at that moment, so systems that joined later
    // appear too. The playback time is written as its raw bits, because to_string on a float
    // rounds to six decimals and could hide a small difference.
    const auto record = [&](const char* step) {
        root.ForEachComponentInChildren<ParticleSystem>(true, [&](const ParticleSystem& ps) {
            shown.push_back(std::string(step) + " " + ps.GetGameObject().Name() + " playing " + std::to_string(ps.IsPlaying()) +
                            " stopped " + std::to_string(ps.IsStopped()) + " emitting " + std::to_string(ps.IsEmitting()) + " time " +
                            std::to_string(std::bit_cast<std::uint32_t>(ps.PlaybackTime())) + " plays " + std::to_string(ps.PlayCount()));
        });
    };
    constexpr auto kEmit = ParticleSystemStopBehavior::StopEmitting;
    constexpr auto kClear = ParticleSystemStopBehavior::StopEmittingAndClear;
    // The steps share one tree, and each starts from what the steps before it left, so their order
    // is part of the test. After `make` has run, the tree is stopped with the given behavior.
    const struct {
        const char* step;
        std::function<void()> make;
        ParticleSystemStopBehavior behavior;
    } steps[] = {
        {"the tree played", [&] { exhaust.Play(); Loop::Advance(2, 0.1); }, kEmit},
        {"nothing more", [] {}, kEmit},
        {"a child played alone", [&] { flames.Play(false); }, kEmit},
        {"fading", [] { Loop::Advance(2, 0.1); }, kEmit},
        {"faded out", [] { Loop::Advance(4, 0.1); }, kEmit},
        {"a clearing stop", [] {}, kClear},
        {"a plain stop after it", [] {}, kEmit},
        {"played and stopped", [&] { exhaust.Play(); Loop::Advance(1, 0.1); }, kEmit},
        {"cleared after a plain stop", [] {}, kClear},
        {"a playing system moved in", [&] {
             // The system is started outside and then moved under Spark, into a tree that has just
             // been stopped. The next whole stop must still reach it.
             GameObject& joining = GameObject::Create("Joining");
             joining.AddComponent<ParticleSystem>().Play();
             joining.SetParent(&spark);
         }, kEmit},
        {"a playing copy made in", [&] {
             // Source stays outside the tree, so only its copy under Flame is stopped and
             // recorded.
             GameObject& source = GameObject::Create("Source");
             source.AddComponent<ParticleSystem>().Play();
             Instantiate(source, &flame);
         }, kEmit},
        {"a one-shot ended on its own", [&] {
             flames.Play(false);
             // 0.6 s is well past the 0.3 s that Flame needs, so it has ended by itself before the
             // stop comes.
             Loop::Advance(6, 0.1);
         }, kEmit},
        {"long after", [] { Loop::Advance(10, 0.1); }, kEmit},
    };
    for (const auto& s : steps) {
        s.make();
        stop(s.behavior);
        record(s.step);
        // Repeats the same stop with nothing changed in between; a whole stop and single stops
        // must agree here too.
        stop(s.behavior);
        record(s.step);
    }
    // Removed at once, so the tree is gone before the caller runs the script again, with no frame
    // in between.
    DestroyNow(root);
    return shown;
}

}  // namespace

TEST_F(ParticleSystemTest, StoppingAWholeTreeComesToStoppingEachOfItsSystems) {
    // Whole stops pass over a tree they left with nothing to do: whatever undoes that must be seen.
    const std::vector<std::string> whole = StopScript(false);
    const std::vector<std::string> alone = StopScript(true);
    // An assertion that ends the test here, because the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(whole.size(), alone.size());
    for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(whole[i], alone[i]);
}

TEST_F(ParticleSystemTest, KeepsItsEmissionAndMainSettings) {
    ParticleSystem& ps = GameObject::Create("Spark").AddComponent<ParticleSystem>();
    EXPECT_EQ(ps.FirstBurstCount(), 0);
    // With no burst present this adds one; the next call changes that same burst, so the list
    // stays at one entry.
    ps.SetFirstBurstCount(4);
    EXPECT_EQ(ps.FirstBurstCount(), 4);
    ASSERT_EQ(ps.bursts.size(), 1u);
    ps.SetFirstBurstCount(7);
    EXPECT_EQ(ps.bursts.size(), 1u);
    EXPECT_EQ(ps.FirstBurstCount(), 7);

    ps.emissionEnabled = false;
    ps.Play();
    // Playing does not depend on emission: with emission off the system runs its cycle and emits
    // nothing.
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());

    ps.startColor = Color::red;
    ps.startSizeMultiplier = 3.0f;
    ps.rateOverTime = 100.0f;
    GameObject& copy = Instantiate(ps.GetGameObject());
    const ParticleSystem& c = *copy.GetComponent<ParticleSystem>();
    EXPECT_EQ(c.startColor, Color::red);
    EXPECT_FLOAT_EQ(c.startSizeMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(c.rateOverTime, 100.0f);
    EXPECT_EQ(c.FirstBurstCount(), 7);
}

TEST_F(ParticleSystemTest, ALodGroupKeepsItsLevelsAndCopiesPointAtTheCopiedRenderers) {
    GameObject& car = GameObject::Create("Car");
    GameObject& fine = GameObject::Create("Body_LOD0");
    GameObject& coarse = GameObject::Create("Body_LOD1");
    fine.SetParent(&car);
    coarse.SetParent(&car);
    LODGroup& group = car.AddComponent<LODGroup>();
    group.SetLODs({{0.5f, {&fine.AddComponent<MeshRenderer>()}}, {0.1f, {&coarse.AddComponent<MeshRenderer>()}}});
    ASSERT_EQ(group.LodCount(), 2);
    EXPECT_EQ(group.GetLODs()[1].renderers[0]->GetGameObject().Name(), "Body_LOD1");

    GameObject& copy = Instantiate(car);
    const auto& lods = copy.GetComponent<LODGroup>()->GetLODs();
    ASSERT_EQ(lods.size(), 2u);
    EXPECT_FLOAT_EQ(lods[0].screenRelativeTransitionHeight, 0.5f);
    // The copy's level must point at the renderer inside the copy. A plainly copied pointer would
    // still lead to the original, whose parent is car.
    EXPECT_EQ(lods[0].renderers[0]->GetGameObject().Parent(), &copy);
}

TEST_F(ParticleSystemTest, AnAnimatorRecordsParametersWeightsAndTheStateLastPlayed) {
    Animator& anim = GameObject::Create("Highlight").AddComponent<Animator>();
    EXPECT_FALSE(anim.GetBool("IsCollect"));
    anim.SetBool("IsCollect", true);
    EXPECT_TRUE(anim.GetBool("IsCollect"));
    // Stored as a float and read back as an integer, so both kinds of access see the same
    // parameter. One that was never set reads as zero.
    anim.SetFloat("animID", 3);
    EXPECT_EQ(anim.GetInteger("animID"), 3);
    EXPECT_FLOAT_EQ(anim.GetFloat("poseID"), 0.0f);

    anim.SetTrigger("Show");
    EXPECT_TRUE(anim.IsTriggerSet("Show"));
    EXPECT_FALSE(anim.IsTriggerSet("Hide"));
    EXPECT_TRUE(anim.ConsumeTrigger("Show"));
    EXPECT_FALSE(anim.ConsumeTrigger("Show"));

    EXPECT_FLOAT_EQ(anim.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(1), 0.0f);
    // Weights are clamped, so 2 becomes 1. Unset, layer 0 weighs 1 and layer 1 weighs 0.
    anim.SetLayerWeight(1, 2.0f);
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(1), 1.0f);

    EXPECT_EQ(anim.LastPlayed(), nullptr);
    // Plays are recorded per layer: layer 1 now has an entry while layer 0 still has none. This
    // animator has no states, so the record is all there is to see.
    anim.Play("Idle", 1, 0.5f);
    ASSERT_NE(anim.LastPlayed(1), nullptr);
    EXPECT_EQ(anim.LastPlayed(1)->state, "Idle");
    EXPECT_FLOAT_EQ(anim.LastPlayed(1)->normalizedTime, 0.5f);
    EXPECT_EQ(anim.LastPlayed(0), nullptr);
}
