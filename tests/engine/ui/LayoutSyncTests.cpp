// The end-of-frame layout sync visits only what changed and gives the rectangles a full sync gives.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiRuntime.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// Fixture for comparing two ways of ending a frame: the incremental sync behind
// Canvas::ForceUpdateCanvases and detail::UiEndOfFrameFull. Build makes the same tree each time,
// so a change made to two separately built trees can be judged by comparing what Record returns.
class LayoutSyncTest : public UiTest {
protected:
    /// A canvas of panels, groups, texts and images, with rectangles anchored to their parents' corners
    /// (those follow a parent's size only through the sync).
    GameObject& Build() {
        Canvas& canvas = MakeCanvas("Sync Canvas");
        canvas.GetGameObject().AddComponent<CanvasScaler>().SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        GameObject& root = canvas.GetGameObject();
        RectTransform& panel = Place(root, "Panel", {-100.0f, 20.0f}, {300.0f, 200.0f});
        RectTransform& corner = Place(panel.GetGameObject(), "Corner", {-5.0f, -5.0f}, {20.0f, 20.0f});
        // Anchors at (1, 1) tie this to the panel's upper-right corner: in a 300 × 200 panel it
        // sits at (150, 100) - (5, 5) = (145, 95) from the centre, and at 340 × 150 it has to move
        // to (165, 70).
        corner.SetAnchors(Vector2::one, Vector2::one);
        RectTransform& stretch = Place(panel.GetGameObject(), "Stretch", {0.0f, 0.0f}, {-10.0f, -10.0f});
        stretch.SetAnchors(Vector2::zero, Vector2::one);
        stretch.GetGameObject().AddComponent<Image>();
        // Badge depends on Panel at one remove: a new panel size changes Stretch's size, which
        // moves the corner Badge hangs on. A sync that stopped at direct children would leave it
        // behind.
        Place(stretch.GetGameObject(), "Badge", {3.0f, 3.0f}, {8.0f, 8.0f}).SetAnchors(Vector2::zero, Vector2::zero);

        RectTransform& list = Place(root, "List", {150.0f, 0.0f}, {220.0f, 100.0f});
        auto& vertical = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
        vertical.SetSpacing(4.0f);
        vertical.SetChildForceExpandHeight(false);
        list.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 3; ++i) {
            RectTransform& row = Place(list.GetGameObject(), "Row" + std::to_string(i), {0.0f, 0.0f}, {10.0f, 10.0f});
            auto& text = row.GetGameObject().AddComponent<Text>();
            text.SetFontSize(20);
            text.SetText("row " + std::to_string(i));
        }
        RectTransform& footer = Place(list.GetGameObject(), "Footer", {0.0f, 0.0f}, {30.0f, 10.0f});
        footer.GetGameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
        // The group skips Footer, so its anchors count: Vector2::right is (1, 0), the lower-right
        // corner, which moves when the rows change the list's height.
        footer.SetAnchors(Vector2::right, Vector2::right);

        RectTransform& bar = Place(root, "Bar", {0.0f, -180.0f}, {400.0f, 40.0f});
        bar.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetSpacing(2.0f);
        for (int i = 0; i < 4; ++i)
            Place(bar.GetGameObject(), "Icon" + std::to_string(i), {0.0f, 0.0f}).GetGameObject().AddComponent<Image>();
        return root;
    }

    /// Every rectangle of the tree as it stands, without putting anything in step: local position,
    /// scale and world corners, depth first.
    static std::vector<float> Record(GameObject& root) {
        // Each rectangle adds 18 numbers: 3 for position, 3 for scale and 4 corners of 3. The 15
        // rectangles of Build give 270, so a lost rectangle shows as a shorter list too.
        std::vector<float> out;
        root.Walk(true, [&](const GameObject& o) {
            if (RectTransform* rect = o.GetComponent<RectTransform>()) {
                for (const Vector3& v : {o.LocalPosition(), o.LocalScale()}) out.insert(out.end(), {v.x, v.y, v.z});
                // The corners are taken through the matrix by hand. A getter such as WorldRect
                // would put the rectangle in step while reading it and so hide one that the sync
                // had missed.
                const Matrix4x4 m = o.LocalToWorldMatrix();
                for (const Vector3& c : rect->GetLocalCorners()) {
                    const Vector3 w = m.MultiplyPoint3x4(c);
                    out.insert(out.end(), {w.x, w.y, w.z});
                }
            }
            return false;
        });
        return out;
    }

    // Both dereferences are unchecked: the path must name an existing object that has a
    // RectTransform.
    static RectTransform& RectAt(GameObject& root, const char* path) { return *root.Find(path)->GetComponent<RectTransform>(); }
};

struct Change {
    const char* what;
    std::function<void(GameObject& root)> apply;
};

// The list is built once, but each entry is applied to two different trees, one per kind of sync.
// An entry must therefore look its objects up by path from the root it is given and keep no
// pointer between calls.
const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"a longer text", [](GameObject& r) { r.Find("List/Row1")->GetComponent<Text>()->SetText("a row\nof two lines"); }},
        {"a panel's size",
         [](GameObject& r) {
             r.Find("Panel")->GetComponent<RectTransform>()->SetSizeDelta({340.0f, 150.0f});
         }},
        {"a panel's pivot",
         [](GameObject& r) {
             // Child positions are measured from the parent's pivot, so they change although no
             // size does: with the pivot at the panel's upper left, Corner goes from (145, 95) to
             // (295, -5).
             r.Find("Panel")->GetComponent<RectTransform>()->SetPivot({0.0f, 1.0f});
         }},
        {"a row made inactive", [](GameObject& r) { r.Find("List/Row0")->SetActive(false); }},
        {"an icon made inactive", [](GameObject& r) { r.Find("Bar/Icon2")->SetActive(false); }},
        {"a child added to a group",
         [](GameObject& r) {
             r.Find("Bar")->CreateChild("Icon4").AddComponent<RectTransform>().SetSizeDelta({50.0f, 50.0f});
         }},
        {"a child destroyed", [](GameObject& r) { DestroyNow(*r.Find("Bar/Icon0")); }},
        {"a child moved to the front", [](GameObject& r) { r.Find("Bar/Icon3")->SetAsFirstSibling(); }},
        {"a child moved to another parent",
         [](GameObject& r) {
             r.Find("Bar/Icon1")->GetComponent<RectTransform>()->SetParent(r.Find("Panel")->GetComponent<RectTransform>());
         }},
        {"a child changed, then moved into a group in the same frame",
         [](GameObject& r) {
             GameObject& icon = *r.Find("Bar/Icon1");
             icon.GetComponent<RectTransform>()->SetSizeDelta({60.0f, 60.0f});
             // The order matters: the icon is resized while under Bar and ends the frame under
             // List, so the sync meets a changed rectangle that is no longer where it was changed.
             icon.SetParent(r.Find("List"), false);
         }},
        {"a corner rectangle under an object with none",
         [](GameObject& r) {
             // With no rectangle above, the anchors are taken in a parent of no size.
             GameObject& plain = r.Find("Panel/Stretch")->CreateChild("Plain");
             plain.SetLocalPosition({4.0f, -6.0f, 0.0f});
             RectTransform& inner = plain.CreateChild("Inner").AddComponent<RectTransform>();
             inner.SetAnchors(Vector2::one, Vector2::one);
             inner.SetSizeDelta({12.0f, 6.0f});
             inner.SetAnchoredPosition({2.0f, 1.0f});
             // Stretch above Plain becomes 310 × 170, yet Inner must stay at local (2, 1), as
             // Plain passes no size down to it.
             r.Find("Panel")->GetComponent<RectTransform>()->SetSizeDelta({320.0f, 180.0f});
         }},
        {"a widget moved directly",
         [](GameObject& r) {
             // The move goes through the object, not its RectTransform, so the anchored position
             // has to be worked out backwards: (7, 9) - (150, 100) = (-143, -91).
             r.Find("Panel/Corner")->SetLocalPosition({7.0f, 9.0f, 0.0f});
         }},
        {"the canvas moved directly",
         [](GameObject& r) {
             r.SetLocalPosition({1.0f, 2.0f, 3.0f});
         }},
        {"a panel scaled",
         [](GameObject& r) {
             r.Find("Panel")->SetLocalScale({2.0f, 0.5f, 1.0f});
         }},
        {"a layout group's spacing", [](GameObject& r) { r.Find("List")->GetComponent<VerticalLayoutGroup>()->SetSpacing(12.0f); }},
        {"a layout group's padding",
         [](GameObject& r) {
             r.Find("Bar")->GetComponent<HorizontalLayoutGroup>()->SetPadding({5, 5, 2, 2});
         }},
        {"a child that stops ignoring the layout",
         [](GameObject& r) { r.Find("List/Footer")->GetComponent<LayoutElement>()->SetIgnoreLayout(false); }},
        {"a disabled layout element", [](GameObject& r) { r.Find("List/Footer")->GetComponent<LayoutElement>()->SetEnabled(false); }},
        {"the scaler's reference resolution",
         [](GameObject& r) {
             // The 1000 × 500 screen is twice this reference both ways, so the scale factor
             // becomes 2 and the root rectangle 500 × 250.
             r.GetComponent<CanvasScaler>()->SetReferenceResolution({500.0f, 250.0f});
         }},
        {"a new screen size", [](GameObject&) { Screen::SetResolution(1200, 700); }},
    };
    return changes;
}

}  // namespace

TEST_F(LayoutSyncTest, EachChangeGivesTheRectanglesOfAFullSync) {
    const std::function<void()> incremental = [] { Canvas::ForceUpdateCanvases(); };
    const std::function<void()> full = [] { detail::UiEndOfFrameFull(); };
    // Builds the tree, settles it, makes the change and runs two frames, each with `step`.
    const auto run = [&](const Change& change, const std::function<void()>& step) {
        // The resolution outlives a tree, and one of the changes sets it to 1200 × 700. Without
        // this reset the second run of that change would start at the new size and test nothing.
        Screen::SetResolution(1000, 500);
        GameObject& root = Build();
        step();
        // The tree is settled before the change, so that what follows comes from the change and
        // not from building the tree.
        step();
        change.apply(root);
        step();
        step();
        std::vector<float> rects = Record(root);
        DestroyNow(root);
        step();
        return rects;
    };
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.what);
        const std::vector<float> reference = run(change, full);
        const std::vector<float> changed = run(change, incremental);
        // Compared exactly, with no tolerance: both kinds of sync have to arrive at the same
        // floats, not merely close ones.
        EXPECT_EQ(changed, reference);
    }
}

TEST_F(LayoutSyncTest, AFrameWithoutAChangeSyncsNothingAndAChangeSyncsOnlyItsPart) {
    GameObject& root = Build();
    Canvas::ForceUpdateCanvases();
    const int all = detail::Ui().lastSyncCount;
    // The canvas is 1, Panel and what lies below it 4, List with its children 5, and Bar with its
    // icons 5.
    EXPECT_EQ(all, 15);
    for (int frame = 0; frame < 3; ++frame) {
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(detail::Ui().lastSyncCount, 0) << "frame " << frame;
    }
    // Reading rectangles puts them in step without changing them.
    (void)RectAt(root, "Panel/Corner").WorldRect();
    (void)RectAt(root, "List/Row2").AnchoredPosition();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(detail::Ui().lastSyncCount, 0);

    RectAt(root, "Panel/Corner").SetAnchoredPosition({-8.0f, -8.0f});
    Canvas::ForceUpdateCanvases();
    // Corner has no children and nothing takes its size from it, so it is the only rectangle to
    // visit.
    EXPECT_EQ(detail::Ui().lastSyncCount, 1);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(detail::Ui().lastSyncCount, 0);

    root.Find("List/Row1")->GetComponent<Text>()->SetText("a row\nof two lines");
    Canvas::ForceUpdateCanvases();
    EXPECT_GT(detail::Ui().lastSyncCount, 0);
    // 15 / 2 is 7 in whole numbers, so at most 6 visits pass. The List branch has 5 rectangles; a
    // sync that also took in the Panel branch would reach 9 and fail.
    EXPECT_LT(detail::Ui().lastSyncCount, all / 2);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(detail::Ui().lastSyncCount, 0);

    // A layout queued with no object changed is still rebuilt at the end of the frame.
    LayoutRebuilder::MarkLayoutForRebuild(RectAt(root, "List"));
    // Exactly 1 also shows that the frames before left nothing in the queue.
    ASSERT_EQ(LayoutRebuilder::PendingCount(), 1);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0);

    Screen::SetResolution(800, 600);
    Canvas::ForceUpdateCanvases();
    // A new screen size changes the root rectangle and the scale, so the whole tree is visited
    // again.
    EXPECT_EQ(detail::Ui().lastSyncCount, all);
}
