/*
 * Drives the input system through its Simulate calls and checks what game code reads back, both
 * straight after an event and after whole frames have run. Events take effect between frames,
 * while the end of a frame clears edges and typed text and moves touch phases on. The order of
 * Simulate calls, checks and Frames calls is therefore the substance of each test: moving a check
 * across a Frames call changes what it should see.
 */
#include "engine/input/Input.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

class InputTest : public EngineTest {};

/// Records what a component sees of a key in its Update.
struct KeyWatcher : Component {
    KeyCode key = KeyCode::Space;
    int downs = 0, ups = 0, heldFrames = 0;
    void Update() override {
        // Each bool adds 0 or 1, so the fields count the frames in which Update saw the state, not
        // the number of events.
        downs += Input::GetKeyDown(key);
        ups += Input::GetKeyUp(key);
        heldFrames += Input::GetKey(key);
    }
};

}  // namespace

TEST_F(InputTest, KeyEdgesLastUntilTheEndOfTheNextFrameAndHoldLastsUntilRelease) {
    auto& watcher = GameObject::Create("W").AddComponent<KeyWatcher>();
    Input::SimulateKeyDown(KeyCode::Space);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::AnyKeyUp());
    Frames(3);
    // The edge is seen by the first of the three Updates only, while the hold is seen by all
    // three.
    EXPECT_EQ(watcher.downs, 1);
    EXPECT_EQ(watcher.heldFrames, 3);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    Input::SimulateKeyDown(KeyCode::Space);  // already held: no second edge
    Input::SimulateKeyUp(KeyCode::Space);
    EXPECT_TRUE(Input::AnyKeyUp());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Frames(2);
    EXPECT_FALSE(Input::AnyKeyUp());
    EXPECT_EQ(watcher.downs, 1);
    EXPECT_EQ(watcher.ups, 1);
    // Still 3: the release came before the next Update, so no further held frame is counted.
    EXPECT_EQ(watcher.heldFrames, 3);
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputTest, MouseButtonsAreKeysAndTypedTextClearsEachFrame) {
    Input::SimulateMousePosition({12.0f, 34.0f});
    Input::SimulateMouseButtonDown(0);
    Input::SimulateText("ab");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // A button number with no button behind it reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(99));
    EXPECT_EQ(Input::MousePosition(), Vector3(12.0f, 34.0f, 0.0f));
    EXPECT_TRUE(Input::MousePresent());
    EXPECT_EQ(Input::InputString(), "ab");
    Frames(1);
    // One frame drops the typed text and the down edge, but the button itself stays held.
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, TouchPhasesMoveOnFrameByFrame) {
    // The 7 identifies the finger in the Simulate calls, whereas GetTouch takes an index into the
    // current touches, here 0.
    Input::SimulateTouchBegin(7, {10.0f, 10.0f});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::SimulateTouchMove(7, {15.0f, 12.0f});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the last position: (15 - 10, 12 - 10) = (5, 2). With no further move it
    // falls back to zero after the frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5.0f, 2.0f));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);

    // An ended touch stays listed for one more frame, so that Update can see the Ended phase
    // before it goes.
    Input::SimulateTouchEnd(7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range reads as an empty touch
}

TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
    Input::SimulateTouchBegin(1, {5.0f, 5.0f});
    // Both events arrive before any frame. The end is held back so that Began is not lost: Began
    // shows now, Canceled after one frame, and nothing after two.
    Input::SimulateTouchEnd(1, /*canceled=*/true);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SecondFingerIgnoredWithoutMultiTouch) {
    Input::SetMultiTouchEnabled(false);
    Input::SimulateTouchBegin(1, {0.0f, 0.0f});
    Input::SimulateTouchBegin(2, {1.0f, 1.0f});
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::SimulateTouchMove(5, {3.0f, 3.0f});  // unknown finger
    // The move named finger 5, which is not down, so finger 1 stays where it began.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2::zero);
}

TEST_F(InputTest, AxesAccelerationAndResetByTheEngine) {
    Input::SimulateKeyDown(KeyCode::LeftArrow);
    Input::SimulateKeyDown(KeyCode::W);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // GetAxis gives the full value although no frame has run since the key press.
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    Input::SimulateKeyDown(KeyCode::RightArrow);
    // Left and right are both held now, and -1 + 1 cancels to 0.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Input::SimulateAcceleration({0.1f, -0.9f, 0.2f});
    EXPECT_EQ(Input::Acceleration(), Vector3(0.1f, -0.9f, 0.2f));
    Input::SimulateTouchBegin(1, {0.0f, 0.0f});
    Screen::SetResolution(800, 0);
    // A height of 0 is raised to 1.
    EXPECT_EQ(Screen::Height(), 1);

    // Reset has to undo all the state set above: held keys, the touch, the acceleration and the
    // 800-wide screen.
    Loop::Reset();
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::Acceleration(), Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(Screen::Width(), 1920);

    // The end-of-frame hook survives the reset.
    Input::SimulateKeyDown(KeyCode::A);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, TouchesActAsTheMouseOnlyWhileTheOptionIsOn) {
    Input::SimulateTouchBegin(1, {10, 20});
    EXPECT_FALSE(Input::GetMouseButton(0)) << "off by default";
    Input::SimulateTouchEnd(1);
    // Two frames are needed to clear the tap, one to pass from Began to Ended and one to remove
    // it, so no old touch is left when the option goes on.
    Frames(2);

    Input::SetSimulateMouseWithTouches(true);
    Input::SimulateTouchBegin(3, {10, 20});
    Input::SimulateTouchBegin(4, {90, 90});  // a second finger leaves the mouse alone
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(10, 20, 0));
    EXPECT_FALSE(Input::MousePresent()) << "a mouse made of touches is not an attached mouse";
    Frames(1);
    Input::SimulateTouchMove(3, {30, 40});
    Input::SimulateTouchEnd(4);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The mouse follows finger 3, which pressed it; lifting finger 4 neither moves nor releases
    // it.
    EXPECT_EQ(Input::MousePosition(), Vector3(30, 40, 0));
    Frames(1);
    Input::SimulateTouchEnd(3);
    // This touch began in an earlier frame, so its end shows at once, unlike a tap within one
    // frame.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // The next finger down takes the mouse over; switching the option off releases the button.
    Frames(1);
    Input::SimulateTouchBegin(5, {1, 1});
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::SetSimulateMouseWithTouches(false);
    // Finger 5 is still down, so the release can only come from switching the option off.
    EXPECT_FALSE(Input::GetMouseButton(0));
}
