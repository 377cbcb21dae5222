// The track fly-through on the built-in track "0-0": paths, overlay, skip, loop and forced end.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/text/Localization.h"
#include "engine/reactive/PointerStreams.h"
#include "engine/render/VirtualCamera.h"
#include "engine/spline/SmoothPath.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/IngameController.h"
#include "race/IntroduceMapController.h"
#include "race/MapController.h"
#include "race/RaceScene.h"
#include "race/track/LevelTrackData.h"
#include "race/track/TrackInfor.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;

namespace {

// The raw pointers are set by Make and point at objects of the scene without owning them, so a
// test calls Make before it touches any of them and again after an engine reset.
class IntroduceMapTest : public RaceTest {
protected:
    /// The track "0-0" and a fly-through with its overlay; `keepPaths` of the track's paths stay active.
    void Make(int keepPaths = -1) {
        game = &Game(EModePlay::Story);
        map = &Engine::GameObject::Create("MapController").AddComponent<MapController>();
        map->LoadTrack("0-0", 0, 0);
        TrackInfor* track = map->CurentTrack.Get();
        ASSERT_NE(track, nullptr);
        // The fraction shows that the overlay drops decimals instead of rounding: 1814.9 must read
        // "1814m", where rounding would give 1815.
        track->SetLength(1814.9f);
        auto found = track->GetGameObject().GetComponentsInChildren<Engine::SmoothPath>();
        ASSERT_GE(found.size(), 2u);
        // The default of -1 leaves all paths active, 1 switches off those from index 1 on, and 0
        // switches off every one. This has to come before the controller is activated, because its
        // selection of paths is already filled when Make returns, before any ShowIntro.
        if (keepPaths >= 0)
            for (std::size_t i = static_cast<std::size_t>(keepPaths); i < found.size(); ++i) found[i]->GetGameObject().SetActive(false);
        Engine::GameObject& object = Engine::GameObject::Create("IntroduceMapController");
        // The object stays inactive while the component is added and its references are assigned,
        // and is switched on only once they are complete. Activating it earlier would start the
        // controller with empty references.
        object.SetActive(false);
        intro = &object.AddComponent<IntroduceMapController>();
        auto text = [&](const char* name) { return Engine::Ref<Engine::Text>(object.CreateChild(name).AddComponent<Engine::Text>()); };
        intro->txtNameMap = text("txtNameMap");
        intro->txtLength = text("txtLength");
        intro->txtTarget = text("txtTarget");
        intro->txtMission = text("txtMission");
        intro->virtualCamera = Engine::Ref<Engine::VirtualCamera>(object.CreateChild("Camera").AddComponent<Engine::VirtualCamera>());
        skip = &object.CreateChild("btnSkip").AddComponent<Engine::Button>();
        intro->btnSkip = Engine::Ref<Engine::Button>(*skip);
        intro->txtWaitPlayer = Engine::Ref<Engine::GameObject>(object.CreateChild("txtWaitPlayer"));
        object.SetActive(true);
        // The events are counted apart from the completion callback that each test hands to
        // ShowIntro, because the two differ: a looping show runs its callback and yet never raises
        // the end.
        intro->OnEndShow.Add([this] { ++endShows; });
        intro->OnStartShow.Add([this] { ++startShows; });
    }
    // Hands a pointer-down straight to the skip button's stream, without asking whether the button
    // is shown. A test can therefore also press it after the show is over.
    void Press() {
        Engine::PointerEventData e;
        static_cast<Engine::IPointerDownHandler&>(Engine::PointerStreams::Of(skip->GetGameObject())).OnPointerDown(e);
    }
    /// Frames of 1/60 s of real time for `seconds`.
    static void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame. A product such as 5.1 * 60 may land just below
        // 306 in floating point, and the bare cast would then run one frame too few.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Engine::Loop::Frame(1.0 / 60.0);
    }
    bool SkipShown() const { return skip->GetGameObject().ActiveSelf(); }
    Engine::SmoothPath* DollyPath() const { return intro->dolly->Path.Get(); }

    GameManager* game = nullptr;
    MapController* map = nullptr;
    IntroduceMapController* intro = nullptr;
    Engine::Button* skip = nullptr;
    int endShows = 0, startShows = 0;
};

}  // namespace

TEST_F(IntroduceMapTest, AStoryShowFliesTwoDifferentPathsTenSecondsEachThenCompletes) {
    Make();
    ASSERT_EQ(intro->pathsSelected.size(), 2u);
    EXPECT_NE(intro->pathsSelected[0], intro->pathsSelected[1]);
    const std::set<Engine::SmoothPath*> drawn{intro->pathsSelected[0].Get(), intro->pathsSelected[1].Get()};
    int completes = 0;
    intro->ShowIntro([&] { ++completes; }, false);
    EXPECT_EQ(startShows, 1);
    EXPECT_EQ(intro->txtLength->GetText(), "1814m");
    EXPECT_EQ(intro->txtTarget->GetText(), ::Localization::GetContentOfKey("keyMode_Normal", true));
    EXPECT_EQ(intro->txtMission->GetText(), ::Localization::GetContentOfKey("keyModeDescription_Normal", true));
    EXPECT_FALSE(intro->txtWaitPlayer->ActiveSelf());
    Engine::SmoothPath* first = DollyPath();
    EXPECT_TRUE(drawn.count(first));
    Seconds(5.0);
    // Five of the path's ten seconds put the dolly halfway, on a scale from 0 to 1.
    EXPECT_NEAR(intro->dolly->PathPosition, 0.5f, 0.02f);
    // Scaled time: at time scale 0 the flight holds.
    Engine::Time::SetTimeScale(0.0f);
    Seconds(3.0);
    EXPECT_NEAR(intro->dolly->PathPosition, 0.5f, 0.02f);
    Engine::Time::SetTimeScale(1.0f);
    // The three seconds at scale 0 do not count, so the flight now stands at 5.0 + 5.1 = 10.1 s,
    // just past the change to the second path.
    Seconds(5.1);
    EXPECT_NE(DollyPath(), first);
    EXPECT_TRUE(drawn.count(DollyPath()));
    EXPECT_EQ(completes, 0);
    // This brings the flight to 20.1 s, just past the end of two paths of ten seconds.
    Seconds(10.0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(endShows, 1);
    EXPECT_FALSE(intro->GetGameObject().ActiveSelf());
}

TEST_F(IntroduceMapTest, TheSkipShowsAfterOneSecondOfRealTimeAlsoAtScaleZeroAndAPressCompletesAtOnce) {
    Make();
    int completes = 0;
    intro->ShowIntro([&] { ++completes; }, false);
    Engine::Time::SetTimeScale(0.0f);
    // The two waits bracket the one-second mark: hidden at 0.9 s, shown at 1.1 s. Since the time
    // scale is already 0, a delay counted in scaled time would never end here.
    Seconds(0.9);
    EXPECT_FALSE(SkipShown());
    Seconds(0.2);
    EXPECT_TRUE(SkipShown());
    Press();
    // The second press must change nothing; both counters stay at 1.
    Press();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(endShows, 1);
    Engine::Time::SetTimeScale(1.0f);
    Seconds(25.0);  // the flight runs on behind the hidden object and finds the show complete
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(endShows, 1);
}

TEST_F(IntroduceMapTest, ALoopingShowHasNoSkipShowsTheWaitAndCompletesOnceAfterItsFirstCycle) {
    Make();
    // The mode is switched after Make, which sets up a story game, and before ShowIntro starts the
    // show.
    game->ModePlay = EModePlay::Multiplay;
    int completes = 0;
    intro->ShowIntro([&] { ++completes; }, true);
    EXPECT_TRUE(intro->txtWaitPlayer->ActiveSelf());
    // 19.9 s is just short of one cycle of two ten-second paths, and long past the second after
    // which a show that does not loop offers its skip.
    Seconds(19.9);
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(completes, 0);
    Seconds(0.2);
    EXPECT_EQ(completes, 1);
    // The first cycle of a loop reports completion but does not end the show, so the end event
    // stays silent.
    EXPECT_EQ(endShows, 0);
    // Thirty more seconds contain at least one further full cycle of 20 s, so a callback that ran
    // once per cycle would be counted again.
    Seconds(30.0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(intro->pathsSelected.size(), 2u);  // a looping show keeps its paths
    EXPECT_TRUE(intro->tweenPath.IsActive());    // and flies on
}

TEST_F(IntroduceMapTest, ForceCompleteRunsNeitherCompletionNorEndAndALaterSkipDoesNothing) {
    Make();
    int completes = 0;
    intro->ShowIntro([&] { ++completes; }, false);
    // At 1.5 s the skip button has already appeared, so the later press meets a show that could
    // have been skipped before it was forced to end.
    Seconds(1.5);
    intro->ForceComplete();
    EXPECT_FALSE(intro->GetGameObject().ActiveSelf());
    Press();
    Seconds(25.0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(endShows, 0);
}

TEST_F(IntroduceMapTest, FreeRoamCompletesAtOnceAndRaisesTheEnd) {
    Make();
    BuildRaceScene();
    // The game itself stays in story mode; the controller's current play mode is what makes this a
    // free-roam show. The race scene has to be built first, since it supplies the controller
    // instance.
    IngameController::Instance()->CurrentPlayMode = IngameController::Instance()->playModeFreeRoam;
    int completes = 0;
    intro->ShowIntro([&] { ++completes; }, false);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(endShows, 1);
    EXPECT_FALSE(intro->GetGameObject().ActiveSelf());
}

TEST_F(IntroduceMapTest, AShowWithoutACameraCompletesAtOnce) {
    Make();
    Engine::Destroy(intro->virtualCamera->GetGameObject());
    // Destroy takes effect with the frame, so one has to pass before ShowIntro finds the camera
    // gone.
    Engine::Loop::Frame(1.0 / 60.0);
    int completes = 0;
    intro->ShowIntro([&] { ++completes; }, false);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(endShows, 1);
}

TEST_F(IntroduceMapTest, ATrackWithFewerPathsFliesEachOnceAndOneWithNoneCompletesAtOnce) {
    struct Case {
        int paths;
        // Flight time by which the show must be complete. With 10.1 the test sees nothing at 9.9 s
        // and the completion at 10.1 s; 0 means that ShowIntro itself must complete before it
        // returns.
        double completesBy;
    };
    for (const Case c : {Case{1, 10.1}, Case{0, 0.0}}) {
        ResetEngine();
        // Both cases run in one fixture object, so the counters are cleared by hand along with the
        // engine.
        endShows = startShows = 0;
        Make(c.paths);
        EXPECT_EQ(intro->pathsSelected.size(), static_cast<std::size_t>(c.paths));
        int completes = 0;
        intro->ShowIntro([&] { ++completes; }, false);
        if (c.completesBy > 0.0) {
            Seconds(c.completesBy - 0.2);
            EXPECT_EQ(completes, 0) << c.paths;
            Seconds(0.2);
        }
        EXPECT_EQ(completes, 1) << c.paths;
        EXPECT_EQ(endShows, 1) << c.paths;
    }
}
