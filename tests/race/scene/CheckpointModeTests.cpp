// The checkpoint mode on "0-0" with gates made by the authoring tool: the clock, the gate bonuses,
// the banner, the finish, the time-out, the marker's distance text and a track without gates.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "race/CheckPointTime.h"
#include "race/GameHelperUtilities.h"
#include "race/PlaymodeCheckpoint.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;
using Engine::LogLevel;

namespace {

// Runs a one-car checkpoint race in fixed steps and checks the clock, banner and results after
// each jump of the car. Race builds the scene in a set order: mode and banner, then the track,
// then the gates, then the car, and it returns once the race is running. From there a test drives
// everything through MoveTo, Seconds and CrossFinish, and reads the outcome from the mode and from
// the results that the rig's screens record. The gates come from the real generator, so the
// generator and the mode are tested against the same configuration.
class CheckpointTest : public RaceTest {
protected:
    /// A race of the player alone, standing at node 50; gates at main-route points 100 (20 s) and
    /// 300 (15 s), an entry beyond the route, and the final gate (10 s).
    void Race(bool withGates = true) {
        // The ASSERT macros below return from Race alone. A test that calls Race carries on after
        // such a failure, so its later failures may only be consequences of that one.
        Game(EModePlay::Story, RacingTrackMode::Checkpoint, 0);
        Engine::GameObject& banner = Engine::GameObject::Create("checkpoint");
        banner.AddComponent<Engine::Animator>();
        bonus = &banner.CreateChild("Label1 (7)").CreateChild("Label1").CreateChild("Label3").AddComponent<Engine::Text>();
        left = &banner.CreateChild("Label1 (3)").CreateChild("Label1").CreateChild("Text (3)").AddComponent<Engine::Text>();
        screens->checkpointBanner = &banner;
        Build();
        ASSERT_EQ(PlaymodeBase::Instance(), scene.checkPoint);
        // The gates need the track that Build made, and they have to stand before the race runs,
        // because the clock starts with the first gate's time. Without gates, generator stays
        // null.
        if (withGates) generator = &MakeGates();
        me = AddCar("Me", 50, 0, true);
        Engine::DestroyNow(*me.script);  // the test moves the car itself
        ASSERT_TRUE(StepsUntil([this] { return Running(); }));
        Steps(1);
    }
    // The template gate is a child of the same holder that receives the generated gates, so the
    // holder's child 0 is the template and the gates follow it.
    GenerateCheckPointTime& MakeGates() {
        Engine::GameObject& holder = track->GetGameObject().CreateChild("CheckPointTimeContainer");
        GenerateCheckPointTime& tool = holder.AddComponent<GenerateCheckPointTime>();
        Engine::GameObject& gate = holder.CreateChild("Gate");
        Engine::BoxCollider& box = gate.AddComponent<Engine::BoxCollider>();
        box.SetIsTrigger(true);
        // MoveTo lifts the car 0.5 m above a gate's position, well inside a box that reaches 5 m
        // up from its centre.
        box.SetSize({30.0f, 10.0f, 4.0f});
        gate.AddComponent<CheckPointTime>().Collider = Engine::Ref<Engine::Collider>(box);
        auto config = std::make_shared<CheckpointConfig>();
        // The middle index lies far past the end of the route, so the generator has to skip an
        // entry between two good ones without shifting the times of the others.
        config->checkpointDatas = {{100, 20.0f}, {100000, 7.0f}, {300, 15.0f}};
        config->TimeToCheckFinish = 10.0f;
        tool.CheckpointPrefabs = Engine::Ref<Engine::GameObject>(gate);
        tool.CheckpointConfig = config;
        tool.GenerateCheckPointFromConfig();
        track->CheckPointTimeContainer = Engine::Ref<Engine::GameObject>(holder);
        return tool;
    }
    PlaymodeCheckpoint& Checkpoint() const { return *static_cast<PlaymodeCheckpoint*>(scene.checkPoint); }
    // Indexes the route points that the gate configuration counts in, whereas NodeAt indexes the
    // spline's nodes.
    const TrackPoint& Point(int i) const { return track->TrackData->Data->MainTrack->Points[static_cast<std::size_t>(i)]; }
    Engine::Vector3 NodeAt(int i) const { return track->splineInfor->NodePoints()[static_cast<std::size_t>(i)]->Position; }
    // The car jumps, so gates between the old and the new place are not entered. The single step
    // lets physics and the mode react, and it also takes one fixed step off the clock.
    void MoveTo(const Engine::Vector3& at) {
        me.obj->SetPosition(at + Engine::Vector3(0.0f, 0.5f, 0.0f));
        Steps(1);
    }
    /// Game seconds of fixed steps.
    static void Seconds(float s) { Steps(static_cast<int>(std::lround(s / Engine::Time::FixedDeltaTime()))); }
    // Two jumps, from near the end of the lap to its first node, make the mode see a lap
    // completed.
    void CrossFinish() {
        MoveTo(NodeAt(585));
        MoveTo(NodeAt(0));
    }

    GenerateCheckPointTime* generator = nullptr;
    Car me;
    Engine::Text* bonus = nullptr;
    Engine::Text* left = nullptr;
};

}  // namespace

TEST_F(CheckpointTest, TheGeneratorPlacesTheConfiguredGatesAndTheFinalOne) {
    Race();
    Engine::GameObject& holder = generator->GetGameObject();
    std::vector<std::string> names;
    // Child 0 is the inactive template. The number in a gate's name is its index in the
    // configuration, so 1 is absent, and the final gate takes the index after the last entry, 3.
    for (int i = 0; i < holder.ChildCount(); ++i) names.push_back(holder.Child(i).Name());
    // The entry beyond the route makes no gate but still counts.
    EXPECT_EQ(names, (std::vector<std::string>{"Gate", "Check Point 0", "Check Point 2", "Check Point 3"}));
    EXPECT_FALSE(holder.Child(0).ActiveSelf());
    const auto& points = track->TrackData->Data->MainTrack->Points;
    const Engine::Vector3 expected[] = {Point(100).Position, Point(300).Position, points.back().Position};
    const float times[] = {20.0f, 15.0f, 10.0f};
    for (int i = 0; i < 3; ++i) {
        const Engine::GameObject& gate = holder.Child(i + 1);
        const CheckPointTime* time = gate.GetComponent<CheckPointTime>();
        ASSERT_NE(time, nullptr);
        EXPECT_TRUE(gate.ActiveSelf());
        EXPECT_EQ(gate.Position(), expected[i]);
        EXPECT_FLOAT_EQ(time->TimeToCheck, times[i]);
        ASSERT_TRUE(time->NearestNode);
        EXPECT_EQ(time->NearestNode.Get(), &track->splineInfor->GetNodeNearestPosition(expected[i]));
        // A copy that still referred to the template's collider would listen to a trigger that is
        // switched off.
        EXPECT_EQ(time->Collider->GetGameObject().Id(), gate.Id()) << "each gate has its own trigger";
    }
    // A second run replaces the gates.
    generator->GenerateCheckPointFromConfig();
    // One template, two configured gates and the final one. No step runs in between, so the old
    // gates have to leave the holder at once and not at the end of the frame.
    EXPECT_EQ(holder.ChildCount(), 4);
}

// The clock in numbers: 20 s less 12 s leaves 8, and the gate at point 100 adds the 15 s of the
// gate at 300, giving 23. Another 18 s leave 5, and the gate at 300 adds the final gate's 10 s,
// giving 15. The 7 s of the skipped entry are not added anywhere.
TEST_F(CheckpointTest, EachGateAddsTheNextGatesTimeAndTheArmedFinishWins) {
    Race();
    EXPECT_NEAR(Checkpoint().timeRemaining, 20.0f, 0.05f);
    EXPECT_FALSE(screens->checkpointBanner->ActiveSelf()) << "hidden when the mode was created";
    Seconds(12.0f);
    EXPECT_NEAR(Checkpoint().timeRemaining, 8.0f, 0.05f);
    MoveTo(Point(100).Position);
    EXPECT_NEAR(Checkpoint().timeRemaining, 23.0f, 0.1f);
    EXPECT_TRUE(screens->checkpointBanner->ActiveSelf());
    ASSERT_NE(screens->checkpointBanner->GetComponent<Engine::Animator>()->LastPlayed(0), nullptr);
    EXPECT_EQ(screens->checkpointBanner->GetComponent<Engine::Animator>()->LastPlayed(0)->state, "Checkpoint_show");
    EXPECT_EQ(bonus->GetText(), "+15");
    // The label shows the time from before the bonus, about 8 s here, so the 15 s just added are
    // taken off again.
    EXPECT_EQ(left->GetText(), GameHelperUtilities::FormatTime(Checkpoint().timeRemaining - 15.0f));
    // The finish before the last gate is the target does nothing.
    CrossFinish();
    EXPECT_TRUE(screens->results.empty());
    // Gates out of order do nothing: the final gate is not the expected one.
    const float before = Checkpoint().timeRemaining;
    MoveTo(track->TrackData->Data->MainTrack->Points.back().Position);
    // The jump costs one fixed step and nothing more, so a bonus given here would stand out by
    // seconds.
    EXPECT_NEAR(Checkpoint().timeRemaining, before - Engine::Time::FixedDeltaTime(), 1e-3f);
    MoveTo(NodeAt(150));
    Seconds(18.0f);
    // The four jumps since the first bonus each used a step as well, which the wider tolerance
    // allows for.
    EXPECT_NEAR(Checkpoint().timeRemaining, 5.0f, 0.15f);
    MoveTo(Point(300).Position);
    EXPECT_NEAR(Checkpoint().timeRemaining, 15.0f, 0.15f);
    EXPECT_EQ(bonus->GetText(), "+10");
    MoveTo(NodeAt(400));
    CrossFinish();
    ASSERT_EQ(screens->results.size(), 1u);
    EXPECT_EQ(screens->results[0].first, EndGameResult::Win);
    ASSERT_EQ(Mode().ResultDatasList.size(), 1u);
    EXPECT_EQ(Mode().ResultDatasList[0].Position, 1);
    EXPECT_EQ(Mode().ResultDatasList[0].Player.Get(), me.driver);
    EXPECT_TRUE(Checkpoint().isEnd);
    EXPECT_TRUE(Running()) << "the race state stays Running";
    // The clock running out after the win changes nothing.
    Seconds(20.0f);
    EXPECT_EQ(screens->results.size(), 1u);
}

TEST_F(CheckpointTest, TheClockRunningOutLosesWithThePlayerAloneInFirstPlace) {
    Race();
    const TimeScaleController::Slot pause = scene.timeScale->CreatSlot(*scene.controller);
    pause->timeScale = 0.0f;
    // The new time scale gets two steps to take effect before the held value is read.
    Steps(2);
    const float held = Checkpoint().timeRemaining;
    // Longer than the whole 20 s clock, so a clock that ignored the pause would already have lost
    // the race.
    Seconds(30.0f);
    EXPECT_FLOAT_EQ(Checkpoint().timeRemaining, held) << "the clock holds at time scale 0";
    pause->timeScale = 1.0f;
    // 19 s leave about one second on the clock, and 1.5 s more take it past zero.
    Seconds(19.0f);
    EXPECT_TRUE(screens->results.empty());
    Seconds(1.5f);
    ASSERT_EQ(screens->results.size(), 1u);
    EXPECT_EQ(screens->results[0].first, EndGameResult::Lose);
    ASSERT_EQ(Mode().ResultDatasList.size(), 1u);
    EXPECT_EQ(Mode().ResultDatasList[0].Position, 1);
    // A finish after the time-out changes nothing.
    MoveTo(Point(100).Position);
    MoveTo(Point(300).Position);
    CrossFinish();
    EXPECT_EQ(screens->results.size(), 1u);
}

TEST_F(CheckpointTest, TheDistanceTextEndsInMetresAndFreezesWhileTheGateIsBehind) {
    Race();
    Engine::GameObject& marker = Engine::GameObject::Create("marker");
    Checkpoint().checkPoint = Engine::Ref<Engine::GameObject>(marker);
    Engine::Text& distance = Engine::GameObject::Create("distance").AddComponent<Engine::Text>();
    Checkpoint().txtDistance = Engine::Ref<Engine::Text>(distance);
    MoveTo(NodeAt(60));
    Steps(12);
    const NodeInfor& gateNode = *Checkpoint().currentCheckPointTime->NearestNode;
    EXPECT_EQ(marker.Position(), gateNode.Position);
    // The straight line between two nodes, not the way along the road, with the fraction cut off:
    // 119.8 would read 119m.
    const int metres = static_cast<int>((gateNode.Position - NodeAt(60)).magnitude());
    EXPECT_EQ(distance.GetText(), std::to_string(metres) + "m");
    // The jump skips the gate's box, so the same gate stays the target although the car is now
    // past it.
    MoveTo(NodeAt(200));
    Steps(12);
    EXPECT_EQ(distance.GetText(), std::to_string(metres) + "m") << "the gate's node lies behind the car's";
}

TEST_F(CheckpointTest, ATrackWithoutGatesStartsNoClockAndDecidesNothing) {
    // The capture has to exist before Race, because the error is logged while the race is being
    // set up.
    Engine::LogCapture log;
    Race(false);
    EXPECT_TRUE(log.Has(LogLevel::Error, "no checkpoint gates"));
    // Twice the first gate's usual time, so a clock started by mistake would have run out.
    Seconds(40.0f);
    EXPECT_TRUE(screens->timeCounts.empty());
    EXPECT_TRUE(screens->results.empty());
    EXPECT_FALSE(Checkpoint().isEnd);
    EXPECT_TRUE(Running());
    CrossFinish();
    EXPECT_TRUE(screens->results.empty());
}
