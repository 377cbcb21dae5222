/*
 * Exercises two helpers that work frame by frame: a routine runner that lives outside the scenes,
 * and a frame-rate display. The runner's tests start an endless counting routine, run frames, and
 * read both its handle and its shared counter, so a stopped routine shows as a counter that stands
 * still. The display's tests replace the wall clock with a number they move by hand, which makes
 * the printed figures exact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/screens/FPSLog.h"
#include "app/time/CoroutineController.h"
#include "engine/ui/Ui.h"
#include "tests/engine/EngineFixture.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Vexor::Drivora2::CoroutineController;
using Vexor::Drivora2::FPSLog;

namespace {

/// Counts the frames it has run through.
Engine::Routine Counting(std::shared_ptr<int> frames) {
    for (;;) {
        // Counts before it yields, so the stretch up to the first wait shows too: a routine just
        // started reads 1, and two frames later 3.
        ++*frames;
        co_await Engine::NextFrame();
    }
}

/// An object of a scene that starts routines.
class Starter : public Engine::Component {};

class RoutineRunnerTest : public EngineTest {};

TEST_F(RoutineRunnerTest, TheRunnerIsOneKeptObjectMadeOnceAndItsRoutinesOutliveScenesAndStarters) {
    CoroutineController::InitializeType();
    CoroutineController::InitializeType();
    ASSERT_NE(CoroutineController::Runner(), nullptr);
    EXPECT_EQ(CoroutineController::Runner()->Name(), "#CoroutineController");
    EXPECT_EQ(Engine::FindObjectsOfType<CoroutineController>().size(), 1u);

    Engine::Scenes::Register("First", [](Engine::Scene&) { Engine::GameObject::Create("Starter").AddComponent<Starter>(); });
    Engine::Scenes::Register("Second", [](Engine::Scene&) {});
    Engine::Scenes::Load("First");
    Frames(1);
    const auto frames = std::make_shared<int>(0);
    const Engine::RoutineHandle routine = CoroutineController::Start(Counting(frames));
    Engine::Destroy(Engine::FindObjectOfType<Starter>()->GetGameObject());
    Engine::Scenes::Load("Second");
    Frames(3);
    EXPECT_TRUE(routine.IsRunning());
    // A lower bound is enough: the start gives 1 and each frame adds one, so 3 or more shows that
    // counting went on after the starter and its scene were gone.
    EXPECT_GE(*frames, 3);
    EXPECT_NE(CoroutineController::Runner(), nullptr);
}

TEST_F(RoutineRunnerTest, StartingTwiceUnderOneIdLeavesOnlyTheSecondRunningAndFiled) {
    const auto first = std::make_shared<int>(0), second = std::make_shared<int>(0);
    const Engine::RoutineHandle a = CoroutineController::Start(Counting(first), "load");
    const Engine::RoutineHandle b = CoroutineController::Start(Counting(second), "load");
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    Frames(2);
    // `first` counted once at its start and was stopped by the second start before a frame ran: 1.
    // `second` has its start plus two frames: 3.
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(*second, 3);

    LogCapture log;
    CoroutineController::Stop(std::string("load"));
    EXPECT_FALSE(b.IsRunning());
    CoroutineController::Stop(std::string("load"));  // forgotten with its stop
    EXPECT_EQ(log.Count(LogLevel::Warning, "coroutine 'load' not found"), 1);
}

TEST_F(RoutineRunnerTest, StoppingAnUnknownIdWarnsAndChangesNothing) {
    const auto frames = std::make_shared<int>(0);
    const Engine::RoutineHandle filed = CoroutineController::Start(Counting(frames), "kept");
    LogCapture log;
    CoroutineController::Stop(std::string("never filed"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text, "coroutine 'never filed' not found");
    EXPECT_TRUE(filed.IsRunning());
}

TEST_F(RoutineRunnerTest, StopsReachOnlyTheRunnersRoutines) {
    Starter& starter = Engine::GameObject::Create("Starter").AddComponent<Starter>();
    const auto own = std::make_shared<int>(0), run = std::make_shared<int>(0), other = std::make_shared<int>(0);
    const Engine::RoutineHandle ofStarter = starter.StartRoutine(Counting(own));
    const Engine::RoutineHandle onRunner = CoroutineController::Start(Counting(run));
    const Engine::RoutineHandle another = CoroutineController::Start(Counting(other));

    CoroutineController::Stop(ofStarter);  // not the runner's: left alone
    EXPECT_TRUE(ofStarter.IsRunning());
    CoroutineController::Stop(onRunner);
    EXPECT_FALSE(onRunner.IsRunning());
    EXPECT_TRUE(another.IsRunning());

    CoroutineController::StopAll();
    EXPECT_FALSE(another.IsRunning());
    EXPECT_TRUE(ofStarter.IsRunning());
}

class FPSLogTest : public EngineTest {
protected:
    FPSLogTest() {
        Engine::GameObject& object = Engine::GameObject::Create("FPS");
        text = &object.AddComponent<Engine::Text>();
        fps = &object.AddComponent<FPSLog>();
        // Reads `now` at each call, so a test moves the stopwatch by adding to the field; frames
        // alone leave it where it is.
        fps->wallTime.now = [this] { return Engine::WallTime::Steady::time_point(std::chrono::milliseconds(now)); };
    }
    long long now = 1000;  // ms
    Engine::Text* text = nullptr;
    FPSLog* fps = nullptr;
};

TEST_F(FPSLogTest, TheFirstLineComesAfter31FramesAndEvery31FramesAfter) {
    Frames(1);  // starts: the stopwatch runs from here
    now += 200;
    // The starting frame is one of the 31: 1 + 29 makes 30, so the text is still empty, and the
    // next frame writes it.
    Frames(29);
    EXPECT_EQ(text->GetText(), "");
    Frames(1);
    // 200 / 31 is 6.45, cut to 6, and the rate comes from the cut value: 1000 / 6 = 166.66667, not
    // 155.
    EXPECT_EQ(text->GetText(), "FrameTime = 6\nFPS = 166.66667");  // 200 ms / 31 frames, whole milliseconds
    EXPECT_EQ(fps->FrameCount, 0);
    now += 62;
    Frames(31);
    EXPECT_EQ(text->GetText(), "FrameTime = 2\nFPS = 500");
    // The clock has not moved since the last line, so the frame time is 0 and the rate, divided by
    // zero, prints as Infinity.
    Frames(31);
    EXPECT_EQ(text->GetText(), "FrameTime = 0\nFPS = Infinity");
}

}  // namespace
