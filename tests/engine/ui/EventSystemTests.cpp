/*
 * Builds small canvases and drives the static EventSystem calls with simulated clicks, drags and
 * touches, then checks who received what. A pointer position is raycast to the topmost hit, and
 * the event goes to that object or to an ancestor that handles it. Buttons report through a click
 * counter and a selection state, while PointerProbe records the raw handler calls. Input blocks,
 * canvas groups, masks and sorting each change which object is hit or whether a click follows.
 * Positions assume a 1000 by 500 screen with its centre at (500, 250) and y pointing up.
 */
#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class EventSystemTest : public UiTest {};

/// A component of some other area that listens to the pointer.
struct PointerProbe : Component,
                      IPointerDownHandler,
                      IPointerUpHandler,
                      IPointerClickHandler,
                      IPointerEnterHandler,
                      IPointerExitHandler,
                      IBeginDragHandler,
                      IDragHandler,
                      IEndDragHandler {
    // Discrete events are logged by name in arrival order, so a test can compare the whole
    // sequence. Drag moves are summed in dragged instead, which keeps the log independent of the
    // number of steps a drag is split into.
    std::vector<std::string> calls;
    Vector2 dragged;
    void OnPointerDown(PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { calls.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData& e) override { dragged += e.delta; }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(EventSystemTest, ClickReachesButtonOnlyWhenNothingTakesItFirst) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; whatever a case
        // changes is passed in as an argument.
        void (*setUp)(Button& button, CanvasGroup& buttonGroup, CanvasGroup& coverGroup, GameObject& cover);
        bool clicks;
    };
    const Case cases[] = {
        {"plain button", [](Button&, CanvasGroup&, CanvasGroup&, GameObject&) {}, true},
        {"group above the button lets hits pass", [](Button&, CanvasGroup& g, CanvasGroup&, GameObject&) { g.SetBlocksRaycasts(false); },
         false},
        {"group above the button is not interactable", [](Button&, CanvasGroup& g, CanvasGroup&, GameObject&) { g.SetInteractable(false); },
         false},
        {"button not interactable", [](Button& b, CanvasGroup&, CanvasGroup&, GameObject&) { b.SetInteractable(false); }, false},
        {"covering panel blocks raycasts", [](Button&, CanvasGroup&, CanvasGroup&, GameObject& cover) { cover.SetActive(true); }, false},
        {"covering panel lets hits through",
         [](Button&, CanvasGroup&, CanvasGroup& coverGroup, GameObject& cover) {
             cover.SetActive(true);
             coverGroup.SetBlocksRaycasts(false);
         },
         true},
        {"covering graphic is no raycast target",
         [](Button&, CanvasGroup&, CanvasGroup&, GameObject& cover) {
             cover.SetActive(true);
             cover.GetComponent<Image>()->SetRaycastTarget(false);
         },
         true},
    };
    for (const Case& c : cases) {
        // Each case rebuilds its scene after a reset, so the group flags and the cover of one case
        // cannot affect the next. The resolution is set again before the canvas is made.
        Loop::Reset();
        Screen::SetResolution(1000, 500);
        Canvas& canvas = MakeCanvas();
        RectTransform& group = Place(canvas.GetGameObject(), "Group", {0.0f, 0.0f}, {400.0f, 400.0f});
        auto& buttonGroup = group.GetGameObject().AddComponent<CanvasGroup>();
        auto& button = MakeWidget<Button>(group.GetGameObject(), "Button");
        int clicks = 0;
        button.OnClick().AddListener([&] { ++clicks; });
        // The cover is a later sibling of the group and fills the screen, so once active it lies
        // in front of the button.
        RectTransform& coverRect = Place(canvas.GetGameObject(), "Cover", {0.0f, 0.0f}, {1000.0f, 500.0f});
        coverRect.GetGameObject().AddComponent<Image>();
        auto& coverGroup = coverRect.GetGameObject().AddComponent<CanvasGroup>();
        // The cover starts inactive, so the first four cases test the button and its group alone;
        // the last three activate it.
        coverRect.GetGameObject().SetActive(false);

        c.setUp(button, buttonGroup, coverGroup, coverRect.GetGameObject());
        EventSystem::Click(Center());
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.name;
    }
}

TEST_F(EventSystemTest, TwoInputBlocksNeedTwoReleases) {
    Canvas& canvas = MakeCanvas();
    auto& button = MakeWidget<Button>(canvas.GetGameObject(), "Button");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    // Each owner gets an id of its own, and input resumes when both ids have been released. A
    // simple on/off flag would let the first owner to finish unblock input for the other.
    const InputBlockId tutorial = EventSystem::Block();
    const InputBlockId loading = EventSystem::Block();
    EXPECT_NE(tutorial, loading);
    EventSystem::Click(button.GetGameObject());
    EXPECT_EQ(clicks, 0);

    EXPECT_TRUE(EventSystem::Release(tutorial));
    EXPECT_FALSE(EventSystem::Release(tutorial));  // a second release by the same owner undoes nothing of the other's
    EXPECT_TRUE(EventSystem::IsInputBlocked());
    EventSystem::Click(button.GetGameObject());
    EXPECT_EQ(clicks, 0);

    EXPECT_TRUE(EventSystem::Release(loading));
    EXPECT_FALSE(EventSystem::IsInputBlocked());
    EventSystem::Click(button.GetGameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, BlockDuringAPressReleasesItWithoutAClick) {
    Canvas& canvas = MakeCanvas();
    auto& button = MakeWidget<Button>(canvas.GetGameObject(), "Button");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    EventSystem::PointerDown(Center());
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    // The block arrives between down and up. The button must leave its pressed state even though
    // the click is dropped, or it would stay held down after the block ends.
    const InputBlockId block = EventSystem::Block();
    EventSystem::PointerUp(Center());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPointerDown());
    EventSystem::Release(block);
}

TEST_F(EventSystemTest, DisabledEventSystemComponentSwitchesInputOff) {
    Canvas& canvas = MakeCanvas();
    auto& button = MakeWidget<Button>(canvas.GetGameObject(), "Button");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    auto& system = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(), &system);
    system.SetEnabled(false);
    // Input counts as blocked here although no block id is held: the disabled component is enough,
    // and enabling it again restores clicks without any release.
    EXPECT_TRUE(EventSystem::IsInputBlocked());
    EventSystem::Click(Center());
    EXPECT_EQ(clicks, 0);
    system.SetEnabled(true);
    EventSystem::Click(Center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, RaycastOrdersCanvasesBySortOrderThenLaterSiblingsFirst) {
    Canvas& back = MakeCanvas("Back", 0);
    Canvas& front = MakeCanvas("Front", 5);
    RectTransform& a = Place(back.GetGameObject(), "A", {0.0f, 0.0f});
    a.GetGameObject().AddComponent<Image>();
    RectTransform& b = Place(back.GetGameObject(), "B", {0.0f, 0.0f});
    b.GetGameObject().AddComponent<Image>();
    RectTransform& f = Place(front.GetGameObject(), "F", {0.0f, 0.0f});
    f.GetGameObject().AddComponent<Image>();
    // A nested canvas with override sorting below its parent's order.
    RectTransform& nested = Place(front.GetGameObject(), "Nested", {0.0f, 0.0f});
    auto& nestedCanvas = nested.GetGameObject().AddComponent<Canvas>();
    nestedCanvas.SetOverrideSorting(true);
    nestedCanvas.SetSortingOrder(-1);
    // The nested canvas has a raycaster of its own so that N can be hit; the next test shows what
    // happens without one.
    nested.GetGameObject().AddComponent<GraphicRaycaster>();
    RectTransform& n = Place(nested.GetGameObject(), "N", {0.0f, 0.0f});
    n.GetGameObject().AddComponent<Image>();
    // Outside the point: never hit.
    Place(back.GetGameObject(), "Far", {300.0f, 0.0f}).GetGameObject().AddComponent<Image>();

    std::vector<std::string> names;
    for (const RaycastResult& r : EventSystem::RaycastAll(Center())) names.push_back(r.gameObject->Name());
    // Front has order 5, so F leads. Back has order 0 and lists B before A, because B is the later
    // sibling. N comes last with its overriding order -1, although its canvas sits inside Front.
    EXPECT_EQ(names, (std::vector<std::string>{"F", "B", "A", "N"}));

    // A camera canvas is drawn beneath every overlay canvas whatever its order.
    front.SetRenderMode(RenderMode::ScreenSpaceCamera);
    names.clear();
    for (const RaycastResult& r : EventSystem::RaycastAll(Center())) names.push_back(r.gameObject->Name());
    // Only Front's mode was changed, yet N moves with it: both stay behind Back's overlay images,
    // and between themselves 5 still precedes -1.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "F", "N"}));
}

TEST_F(EventSystemTest, AButtonRaisedOnACanvasOfItsOwnTakesClicksOnlyWithARaycaster) {
    // A button under a full-screen backdrop, lifted above it by a sorting canvas of its own.
    Canvas& hud = MakeCanvas("Hud", 0);
    auto& button = MakeWidget<Button>(hud.GetGameObject(), "Button");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    Canvas& overlay = MakeCanvas("Overlay", 10);
    MakeWidget<Image>(overlay.GetGameObject(), "Backdrop", {0.0f, 0.0f}, {2000.0f, 2000.0f});
    auto& own = button.GetGameObject().AddComponent<Canvas>();
    own.SetOverrideSorting(true);
    // Order 9999 beats the overlay's 10, but sorting alone does not make the button clickable. Its
    // canvas also needs an enabled raycaster, so the count rises just once, while the raycaster is
    // on.
    own.SetSortingOrder(9999);

    EventSystem::Click(Center());
    EXPECT_EQ(clicks, 0) << "without a raycaster the backdrop takes the click";
    auto& raycaster = button.GetGameObject().AddComponent<GraphicRaycaster>();
    EventSystem::Click(Center());
    EXPECT_EQ(clicks, 1);
    raycaster.SetEnabled(false);
    EventSystem::Click(Center());
    EXPECT_EQ(clicks, 1);
    DestroyNow(raycaster);
    // Without its own canvas the button sorts with the HUD at 0 again, below the overlay at 10.
    DestroyNow(own);
    EventSystem::Click(Center());
    EXPECT_EQ(clicks, 1) << "back under the backdrop";
}

TEST_F(EventSystemTest, RectMaskClipsHitsOutsideTheViewport) {
    Canvas& canvas = MakeCanvas();
    RectTransform& viewport = Place(canvas.GetGameObject(), "Viewport", {0.0f, 0.0f}, {100.0f, 100.0f});
    viewport.GetGameObject().AddComponent<RectMask2D>();
    // The viewport spans y 200 to 300 and the item 280 to 380. The point at y 350 is therefore on
    // the item but clipped, while y 290 lies in the shared strip from 280 to 300.
    auto& item = MakeWidget<Button>(viewport.GetGameObject(), "Item", {0.0f, 80.0f}, {100.0f, 100.0f});
    int clicks = 0;
    item.OnClick().AddListener([&] { ++clicks; });
    EventSystem::Click({500.0f, 350.0f});  // on the item, outside the viewport
    EXPECT_EQ(clicks, 0);
    EventSystem::Click({500.0f, 290.0f});  // on the item, inside the viewport
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HandlersOfOtherComponentsSeeEnterDownUpClickAndExit) {
    Canvas& canvas = MakeCanvas();
    RectTransform& target = Place(canvas.GetGameObject(), "Target", {0.0f, 0.0f});
    target.GetGameObject().AddComponent<Image>();
    auto& probe = target.GetGameObject().AddComponent<PointerProbe>();
    // A child without handlers passes its events to the nearest ancestor with one.
    RectTransform& child = Place(target.GetGameObject(), "Icon", {0.0f, 0.0f}, {20.0f, 20.0f});
    child.GetGameObject().AddComponent<Image>();

    EventSystem::Click(Center());
    // Moving to the corner leaves both the icon and the target, yet the probe gets a single exit,
    // matching its single enter.
    EventSystem::PointerMove({10.0f, 10.0f});
    EXPECT_EQ(probe.calls, (Calls{"enter", "down", "up", "click", "exit"}));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ReleasingAwayFromThePressedObjectDoesNotClick) {
    Canvas& canvas = MakeCanvas();
    auto& button = MakeWidget<Button>(canvas.GetGameObject(), "Button");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    EventSystem::PointerDown(Center());
    EventSystem::PointerMove({100.0f, 100.0f});
    // Leaving the button with the pointer still down keeps it pressed, since nothing here handles
    // drags and takes the press over. The release then ends the press without a click, and the
    // button stays selected because pressing had selected it.
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    EventSystem::PointerUp({100.0f, 100.0f});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Selected);
}

TEST_F(EventSystemTest, DragPastTheThresholdReportsItsDeltaAndTakesThePressFromAButton) {
    Canvas& canvas = MakeCanvas();
    RectTransform& list = Place(canvas.GetGameObject(), "List", {0.0f, 0.0f}, {400.0f, 400.0f});
    list.GetGameObject().AddComponent<Image>();
    auto& probe = list.GetGameObject().AddComponent<PointerProbe>();
    auto& button = MakeWidget<Button>(list.GetGameObject(), "Row");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    // Four steps of 30 add up to 120, so the movement spent on reaching the threshold is not lost
    // from the deltas. The list gets the drag because the button does not handle it, while down
    // and up do not reach the list.
    EventSystem::Drag(Center(), Center() + Vector2(0.0f, 120.0f), 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe.calls, (Calls{"enter", "begin", "end"}));
    EXPECT_NEAR(probe.dragged.y, 120.0f, 1e-3f);
    EXPECT_FALSE(button.IsPointerDown());

    probe.calls.clear();
    EventSystem::Drag(Center(), Center() + Vector2(4.0f, 0.0f), 2);  // within the threshold: a click
    EXPECT_EQ(clicks, 1);
    // No new enter is logged: the first drag ended at y 370, inside the list's top edge at 450, so
    // the pointer never left it.
    EXPECT_EQ(probe.calls, Calls{});
}

TEST_F(EventSystemTest, PressingSelectsAndPressingEmptySpaceDeselects) {
    Canvas& canvas = MakeCanvas();
    auto& first = MakeWidget<Button>(canvas.GetGameObject(), "First", {-200.0f, 0.0f});
    auto& second = MakeWidget<Button>(canvas.GetGameObject(), "Second", {200.0f, 0.0f});
    EventSystem::Click({300.0f, 250.0f});
    EXPECT_EQ(EventSystem::CurrentSelected(), &first.GetGameObject());
    EventSystem::Click({700.0f, 250.0f});
    EXPECT_EQ(EventSystem::CurrentSelected(), &second.GetGameObject());
    EXPECT_EQ(first.CurrentSelectionState(), SelectionState::Normal);
    // Nothing lies under this corner, so the press clears the selection rather than leaving the
    // second button selected.
    EventSystem::Click({10.0f, 10.0f});
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    EXPECT_EQ(second.CurrentSelectionState(), SelectionState::Normal);
}

TEST_F(EventSystemTest, ComponentFeedsTouchesFromInput) {
    Canvas& canvas = MakeCanvas();
    auto& button = MakeWidget<Button>(canvas.GetGameObject(), "Button");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    Input::SimulateTouchBegin(3, Center());
    // The touch begins and ends before any frame runs. The component spreads this over two frames,
    // down in the first and up in the second, so a very short tap still clicks.
    Input::SimulateTouchEnd(3);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.IsPointerDown());
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // Once lifted, finger 3 is over nothing, even though it ended on the button.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
}
