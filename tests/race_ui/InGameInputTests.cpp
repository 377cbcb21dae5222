/*
 * Drives a race input with simulated keys, touches and tilt, and checks the steering, pedal, drift
 * and nitro values the race would read. The fixture lays eight buttons out on a canvas and wires
 * them to one input. Button presses change the held flags at once, while keys and steering are
 * picked up when a frame runs, so those checks come after Step. The last tests read the same
 * values through IRaceInput, the process-wide seam, which they clear again when done. The control
 * mode is global too, and is set before a test depends on it.
 */
#include "race_ui/InGameInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/account/SaveDataManager.h"
#include "engine/input/Input.h"
#include "engine/objects/Loop.h"
#include "engine/reactive/Reactive.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Vexor::Drivora2;
using Engine::KeyCode;
using Mode = SettingSaveData::ControlMode;

namespace {

// Frame length for these tests. Expected smoothing values are written as multiples of it, so 10
// frames at 1 unit per second give 0.2.
constexpr double kStep = 0.02;  // s

/// A race input on its own object, with the HUD's steering, pedal, drift and nitro buttons side by side.
class InGameInputTest : public UiTest {
protected:
    InGameInputTest() {
        SetMode(Mode::CustomGas);
        // Touches are sent through the event system, so the scene needs one before a button can be
        // pressed.
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::Canvas& canvas = MakeCanvas();
        Engine::GameObject& object = Engine::GameObject::Create("InGameInput");
        object.SetActive(false);  // the buttons are authored before the creation hook runs
        InGameInput& added = object.AddComponent<InGameInput>();
        // Buttons are 50 wide and their centres 100 apart, so a press at one centre cannot land on
        // its neighbour.
        const auto button = [&](const char* name, float x) {
            return Engine::Ref<Engine::Button>(MakeWidget<Engine::Button>(canvas.GetGameObject(), name, {x, 0.0f}, {50.0f, 50.0f}));
        };
        added.btnLeft = button("Left", -400.0f);
        added.btnRight = button("Right", -300.0f);
        added.btnBrake = button("Brake", -200.0f);
        added.btnGas = button("Gas", -100.0f);
        added.btnNitro = button("Nitro", 0.0f);
        added.btnDritf = button("Drift", 100.0f);
        added.btnDriftLeft = button("DriftLeft", 200.0f);
        added.btnDriftRight = button("DriftRight", 300.0f);
        object.SetActive(true);
        input = Engine::Ref<InGameInput>(added);
    }

    static void SetMode(Mode mode) { SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode = mode; }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Loop::Frame(kStep);
    }
    /// The screen point of a button made above (x from the canvas's centre).
    static Engine::Vector2 At(float x) { return {500.0f + x, 250.0f}; }
    // The finger number ties a release to its press. Two buttons held at the same time need two
    // different fingers.
    static void Down(float x, int finger) { Engine::EventSystem::PointerDown(At(x), finger); }
    static void Up(float x, int finger) { Engine::EventSystem::PointerUp(At(x), finger); }
    static void Key(KeyCode key, bool down) {
        if (down) {
            Engine::Input::SimulateKeyDown(key);
        } else {
            Engine::Input::SimulateKeyUp(key);
        }
    }

    // A Ref rather than a plain reference, as one test destroys the input's object before the
    // fixture ends.
    Engine::Ref<InGameInput> input;
};

}  // namespace

// The latest steering press wins while both are held, by keys and by touch alike.
TEST_F(InGameInputTest, LatestSteeringPressWinsAndReleasingItGivesTheOtherSideBack) {
    // One way of steering, with a function per side that presses on true and releases on false, so
    // the same sequence can run for keys and touch.
    struct Way {
        const char* name;
        std::function<void(bool)> left, right;
    };
    const std::vector<Way> ways = {
        {"arrows", [](bool d) { Key(KeyCode::LeftArrow, d); }, [](bool d) { Key(KeyCode::RightArrow, d); }},
        {"letters", [](bool d) { Key(KeyCode::A, d); }, [](bool d) { Key(KeyCode::D, d); }},
        {"buttons", [](bool d) { d ? Down(-400.0f, 1) : Up(-400.0f, 1); }, [](bool d) { d ? Down(-300.0f, 2) : Up(-300.0f, 2); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Clears the remembered last press, so one way of steering cannot influence the next.
        input->ResetAllInput();
        way.left(true);
        Step();
        EXPECT_EQ(input->Horizontal(), -1.0f);
        way.right(true);
        Step();
        // Left is still held here. The newer right press decides the value, and the two do not
        // cancel out to 0.
        EXPECT_EQ(input->Horizontal(), 1.0f);
        way.right(false);
        Step();
        // Left was not pressed again; its hold alone brings the value back to -1.
        EXPECT_EQ(input->Horizontal(), -1.0f);
        way.left(false);
        Step();
        EXPECT_EQ(input->Horizontal(), 0.0f);
    }
}

TEST_F(InGameInputTest, ReversingSnapsTheSmoothedSteeringToTheMiddleThenMovesOn) {
    // Starts well to the left. Without the snap, one step to the right would give -0.68 instead of
    // 0.02.
    input->horizontalSmooth = -0.7f;
    Key(KeyCode::RightArrow, true);
    Step();
    EXPECT_NEAR(input->HorizontalSmooth(), kStep, 1e-5);  // from 0, one step of 1 unit per second
    Step(9);
    EXPECT_NEAR(input->HorizontalSmooth(), 10 * kStep, 1e-5);
    // Releasing goes back towards 0 without a snap and stops there.
    Key(KeyCode::RightArrow, false);
    Step();
    EXPECT_NEAR(input->HorizontalSmooth(), 9 * kStep, 1e-5);
    // Nine steps would bring 0.18 back to 0. The other eleven show that the value stops there
    // exactly and does not swing to the other side.
    Step(20);
    EXPECT_EQ(input->HorizontalSmooth(), 0.0f);
}

// Smoothed steering moves at sensitivity times handling units per second, so full lock takes 1 /
// (sensitivity * handling) seconds. For 0.8 and 0.45 that is 1 / 0.36, about 2.78 s or 139 frames.
TEST_F(InGameInputTest, FullLockTakesTheSmoothingTimeOverSensitivityAndHandling) {
    struct Row {
        float sensitivity, handling;
        double seconds;
    };
    for (const Row& row : {Row{1.0f, 1.0f, 1.0}, Row{0.8f, 0.45f, 2.78}, Row{2.0f, 1.0f, 0.5}}) {
        SCOPED_TRACE(row.seconds);
        input->ResetAllInput();
        input->SetSensitivity(row.sensitivity);
        input->SetTurnSpeed(row.handling);
        Key(KeyCode::LeftArrow, true);
        int frames = 0;
        // The frame limit ends the loop if the steering never reaches full lock; the time check
        // below then fails instead of the test hanging.
        while (input->HorizontalSmooth() > -1.0f && frames < 1000) {
            Step();
            ++frames;
            ASSERT_GE(input->HorizontalSmooth(), -1.0f);  // never overshoots
        }
        EXPECT_NEAR(frames * kStep, row.seconds, 1.5 * kStep);  // within a frame, past float rounding
        Key(KeyCode::LeftArrow, false);
        // Lets the input see the key go up before the next row resets it and presses again.
        Step();
    }
}

// In tilt mode the smoothed value is the tilt itself, with no ramp, and the plain value is just
// its side. A tilt of exactly 0 counts as right, so Horizontal gives 1 and not 0 when the device
// is level.
TEST_F(InGameInputTest, TiltModeSteersByTheSignOfTheTiltAndReadsTheRawTilt) {
    SetMode(Mode::Accerometer);
    struct Row {
        float tilt, horizontal;
        bool right;
    };
    for (const Row& row : {Row{0.0f, 1.0f, true}, Row{0.35f, 1.0f, true}, Row{-0.2f, -1.0f, false}}) {
        SCOPED_TRACE(row.tilt);
        Engine::Input::SimulateAcceleration({row.tilt, 0.0f, -1.0f});
        Key(KeyCode::LeftArrow, true);  // the keys' target is not used in tilt mode
        Step();
        EXPECT_EQ(input->Horizontal(), row.horizontal);
        EXPECT_EQ(input->HorizontalSmooth(), row.tilt);
        EXPECT_EQ(input->IsTurnRight, row.right);
        EXPECT_EQ(input->IsTurnLeft, !row.right);
        Key(KeyCode::LeftArrow, false);
    }
}

// Automatic gas is combined with the button and the key, not stored in their flags. Pressing and
// releasing either one therefore returns to the mode's own value: still on in the two auto gas
// modes, off in the other two.
TEST_F(InGameInputTest, GasIsAlwaysOnOnlyInTheAutoGasModes) {
    struct Row {
        Mode mode;
        bool autoGas;
    };
    for (const Row& row :
         {Row{Mode::CustomGas, false}, Row{Mode::AutoGas, true}, Row{Mode::AutoGasDritfLR, true}, Row{Mode::Accerometer, false}}) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        SetMode(row.mode);
        // The gas state follows the new mode after a frame has run with it.
        Step();
        EXPECT_EQ(InGameInput::IsAutoGasMode(), row.autoGas);
        EXPECT_EQ(input->IsGas(), row.autoGas);
        Down(-100.0f, 1);  // the gas button
        EXPECT_TRUE(input->IsGas());
        Up(-100.0f, 1);
        EXPECT_EQ(input->IsGas(), row.autoGas);
        Key(KeyCode::W, true);
        // The key is read during the frame, so it needs a Step that the button press above did
        // not.
        Step();
        EXPECT_TRUE(input->IsGas());
        Key(KeyCode::W, false);
        Step();
        EXPECT_EQ(input->IsGas(), row.autoGas);
    }
}

TEST_F(InGameInputTest, TheNitroKeyRaisesTheEventsButOnlyTheButtonHoldsNitro) {
    std::vector<std::string> seen;
    // Both listeners note whether nitro was held at the moment of the event, which fixes the order
    // of flag and event as well as the events themselves.
    input->OnNitroEnter.AddListener([&] { seen.push_back(input->IsNitro() ? "enter held" : "enter"); });
    input->OnNitroEnd.AddListener([&] { seen.push_back(input->IsNitro() ? "end held" : "end"); });
    Key(KeyCode::LeftShift, true);
    Step();
    EXPECT_FALSE(input->IsNitro());
    Key(KeyCode::LeftShift, false);
    Step();
    Down(0.0f, 1);
    EXPECT_TRUE(input->IsNitro());
    Up(0.0f, 1);
    EXPECT_FALSE(input->IsNitro());
    // The key pair gives "enter" and "end" with nothing held. For the button the flag goes up
    // before the enter event and is already down when the end event runs, hence "enter held"
    // followed by a plain "end".
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "end", "enter held", "end"}));
}

TEST_F(InGameInputTest, ButtonsHoldTheirStatesUntilReleased) {
    Down(-200.0f, 1);
    EXPECT_TRUE(input->IsBrake());
    Up(-200.0f, 1);
    EXPECT_FALSE(input->IsBrake());
    Down(100.0f, 1);
    EXPECT_TRUE(input->IsDritf());
    Up(100.0f, 1);
    EXPECT_FALSE(input->IsDritf());
    // The drift-side buttons steer and drift at once.
    Down(200.0f, 1);
    // The drift flag follows the touch directly, but the steering value is worked out in the
    // frame.
    Step();
    EXPECT_TRUE(input->IsDritf());
    EXPECT_EQ(input->Horizontal(), -1.0f);
    Up(200.0f, 1);
    Down(300.0f, 2);
    Step();
    EXPECT_TRUE(input->IsDritf());
    EXPECT_EQ(input->Horizontal(), 1.0f);
    Up(300.0f, 2);
    Step();
    EXPECT_FALSE(input->IsDritf());
    EXPECT_EQ(input->Horizontal(), 0.0f);
}

// Drift is held by either of two flags, one for the button and one for the key. A reset drops the
// button's flag but keeps the key's, since Space is still physically down, so IsDritf stays true
// while isDritf is false.
TEST_F(InGameInputTest, ResetClearsEverythingButAHeldDriftKey) {
    Key(KeyCode::Space, true);
    Key(KeyCode::RightArrow, true);
    Key(KeyCode::DownArrow, true);
    Down(100.0f, 1);
    Down(0.0f, 2);
    Step(10);
    input->ResetAllInput();
    // Checked before another frame runs, so the key's flag must have survived the reset itself and
    // not been read anew.
    EXPECT_TRUE(input->IsDritf());
    EXPECT_FALSE(input->isDritf);
    EXPECT_FALSE(input->IsBrake());
    EXPECT_FALSE(input->IsNitro());
    EXPECT_FALSE(input->IsTurnRight);
    EXPECT_EQ(input->Horizontal(), 0.0f);
    EXPECT_EQ(input->HorizontalSmooth(), 0.0f);
    EXPECT_EQ(input->lastClickHorizontal, 0.0f);
    Step();
    EXPECT_TRUE(input->IsDritf());
    Key(KeyCode::Space, false);
    Step();
    EXPECT_FALSE(input->IsDritf());
    // The setter ends up in the key's flag, the one that outlives a reset.
    input->SetIsDritf(true);
    EXPECT_TRUE(input->isDriftKey);
}

// The race reads the input through its seam; without the race interface the stand-in holds nothing.
TEST_F(InGameInputTest, TheSeamAnswersWithTheSceneInputOrTheStandIn) {
    IRaceInput::Install(nullptr);
    Key(KeyCode::UpArrow, true);
    Key(KeyCode::LeftArrow, true);
    Step(5);
    EXPECT_FALSE(IRaceInput::Current().IsGas());
    EXPECT_EQ(IRaceInput::Current().Horizontal(), 0.0f);
    Down(0.0f, 1);  // nitro with nothing installed reaches no seam
    Up(0.0f, 1);

    IRaceInput::Install(std::make_shared<InGameInputPort>());
    IRaceInput& seam = IRaceInput::Current();
    EXPECT_TRUE(seam.IsGas());
    EXPECT_EQ(seam.Horizontal(), -1.0f);
    // The five frames run before the port was installed count: 5 * 0.02 to the left at the default
    // speed of 1 unit per second.
    EXPECT_NEAR(seam.HorizontalSmooth(), -5 * kStep, 1e-5);
    seam.SetTurnSpeed(0.45f);
    seam.SetSensitivity(0.8f);
    EXPECT_EQ(input->turnSpeed, 0.45f);
    EXPECT_EQ(input->sensitivity, 0.8f);
    seam.ResetAllInput();
    // Both keys are still down, but no frame has run since the reset to read them again.
    EXPECT_EQ(input->Horizontal(), 0.0f);

    std::vector<std::string> seen;
    seam.OnNitroEnter.Add([&] { seen.push_back(seam.IsNitro() ? "enter held" : "enter"); });
    seam.OnNitroEnd.Add([&] { seen.push_back("end"); });
    Down(0.0f, 1);
    Up(0.0f, 1);
    Key(KeyCode::LeftShift, true);
    Step();
    // The key's press adds an "enter" without the hold, just as on the scene input. Its release is
    // kept back for the check after the input is gone.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter held", "end", "enter"}));

    // With the scene input gone its events no longer reach the seam.
    Engine::DestroyNow(input->GetGameObject());
    // With a living input this release would raise the end event and make a fourth entry.
    Key(KeyCode::LeftShift, false);
    Step();
    EXPECT_EQ(seen.size(), 3u);
    // The seam is shared by the whole process, so it is emptied for the tests that follow.
    IRaceInput::Install(nullptr);
}

// A race scene without an authored input still drives from the keyboard: the seam makes one.
TEST_F(UiTest, WithoutASceneInputTheSeamMakesOneThatReadsTheKeys) {
    SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode = Mode::CustomGas;
    IRaceInput::Install(std::make_shared<InGameInputPort>());
    // This first read is what creates the input. It answers false since no key is down yet.
    EXPECT_FALSE(IRaceInput::Current().IsGas());
    // The port must keep using the input it made; one per read would leave several in the scene.
    ASSERT_EQ(Engine::FindObjectsOfType<InGameInput>().size(), 1u);
    Engine::Input::SimulateKeyDown(KeyCode::W);
    // The new input reads keys during a frame, so W has no effect until one has run.
    Frames(1);
    EXPECT_TRUE(IRaceInput::Current().IsGas());
    IRaceInput::Install(nullptr);
}
