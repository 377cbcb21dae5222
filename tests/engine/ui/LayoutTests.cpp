/*
 * Checks where the layout groups put their children and what size they ask for themselves. The
 * tests place a rectangle under the fixture's canvas, give it a group and fill it with children of
 * known preferred size. Layout then runs either at once, through
 * LayoutRebuilder::ForceRebuildLayoutImmediate, or at the end of a frame, and must have run before
 * a box is read. Boxes are compared relative to the parent's upper-left corner with y down, so the
 * expected numbers read like padding, spacing and cell sizes added up.
 */
#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class LayoutTest : public UiTest {
protected:
    LayoutTest() : canvas(MakeCanvas()) {}

    /// Children of fixed preferred size under `parent`.
    std::vector<RectTransform*> Items(GameObject& parent, int count, Vector2 preferred) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i) {
            // The starting size of 10 × 10 differs from the preferred sizes the tests pass, so an
            // item that the group never touched does not pass for one laid out.
            RectTransform& r = Place(parent, "Item" + std::to_string(i), {0.0f, 0.0f}, {10.0f, 10.0f});
            auto& e = r.GetGameObject().AddComponent<LayoutElement>();
            e.SetPreferredWidth(preferred.x);
            e.SetPreferredHeight(preferred.y);
            out.push_back(&r);
        }
        return out;
    }

    /// A rectangle's box relative to its parent's upper-left corner: (left, top, width, height), y down.
    static Rect FromTopLeft(RectTransform& r) {
        // The parent must have a rectangle too, as the result is dereferenced unchecked.
        RectTransform& parent = *r.ParentRect();
        const Rect world = r.WorldRect();
        const Rect parentWorld = parent.WorldRect();
        // World y points up, so the top offset is the parent's top minus the child's: 400 - 395 =
        // 5. Sizes are world sizes, equal to UI pixels here because no test in this file adds a
        // scaler.
        return {world.xMin() - parentWorld.xMin(), parentWorld.yMax() - world.yMax(), world.width, world.height};
    }

    Canvas& canvas;
};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    RectTransform& list = Place(canvas.GetGameObject(), "List", {0.0f, 0.0f}, {200.0f, 300.0f});
    auto& group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom; the grid test below, with 2 and 3 in the first and
    // third place, tells them apart.
    group.SetPadding({10, 10, 5, 5});
    group.SetSpacing(4.0f);
    group.SetChildForceExpandHeight(false);
    const auto items = Items(list.GetGameObject(), 3, {50.0f, 40.0f});
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // Each step down is the height of 40 plus the spacing of 4, giving tops at 5, 49 and 93. The
    // width is not the preferred 50 but what the padding leaves: 200 - 10 - 10 = 180.
    for (int i = 0; i < 3; ++i) ExpectRect(FromTopLeft(*items[i]), {10.0f, 5.0f + 44.0f * i, 180.0f, 40.0f}, "item " + std::to_string(i));
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 5.0f + 3 * 40.0f + 2 * 4.0f + 5.0f);
    // The preferred width is that of the widest child plus the padding, 70, whatever width the
    // list really has.
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 50.0f + 20.0f);
}

TEST_F(LayoutTest, HorizontalGroupExpandsFlexibleChildrenAndAlignsOthers) {
    RectTransform& row = Place(canvas.GetGameObject(), "Row", {0.0f, 0.0f}, {300.0f, 100.0f});
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    const auto items = Items(row.GetGameObject(), 2, {50.0f, 20.0f});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The two items take 100 of 300, so half of the 200 left over lies before the first.
    // Vertically, (100 - 20) / 2 = 40.
    ExpectRect(FromTopLeft(*items[0]), {100.0f, 40.0f, 50.0f, 20.0f}, "centred first");
    ExpectRect(FromTopLeft(*items[1]), {150.0f, 40.0f, 50.0f, 20.0f}, "centred second");

    items[1]->GetGameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(1.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    ExpectRect(FromTopLeft(*items[0]), {0.0f, 40.0f, 50.0f, 20.0f}, "fixed");
    // With one flexible child no room is left to align: it gets its own 50 and all 200 left over.
    ExpectRect(FromTopLeft(*items[1]), {50.0f, 40.0f, 250.0f, 20.0f}, "flexible takes the rest");

    // Ignored children keep their place; inactive ones do not count.
    items[0]->GetGameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // With the first child ignored, the other starts at the left edge and grows to 50 + 250 = 300.
    ExpectRect(FromTopLeft(*items[1]), {0.0f, 40.0f, 300.0f, 20.0f}, "alone");
}

TEST_F(LayoutTest, GridFillsRowsByColumnCount) {
    RectTransform& grid = Place(canvas.GetGameObject(), "Grid", {0.0f, 0.0f}, {400.0f, 400.0f});
    auto& layout = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    layout.SetCellSize({100.0f, 50.0f});
    layout.SetSpacing({10.0f, 5.0f});
    layout.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(3);
    layout.SetPadding({2, 0, 3, 0});
    // The preferred size is zero because a grid takes its items' size from the cell size.
    const auto items = Items(grid.GetGameObject(), 5, {0.0f, 0.0f});
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    ExpectRect(FromTopLeft(*items[0]), {2.0f, 3.0f, 100.0f, 50.0f}, "0");
    // Column 2 starts at 2 + 2 × (100 + 10) = 222. Item 3 wraps to the second row, at 3 + 50 + 5 =
    // 58.
    ExpectRect(FromTopLeft(*items[2]), {222.0f, 3.0f, 100.0f, 50.0f}, "2");
    ExpectRect(FromTopLeft(*items[3]), {2.0f, 58.0f, 100.0f, 50.0f}, "3");
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), 3.0f + 2 * 50.0f + 5.0f);

    layout.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // The mirroring happens within the three columns, not across the 400 wide grid: item 0 takes
    // the place item 2 had.
    ExpectRect(FromTopLeft(*items[0]), {222.0f, 3.0f, 100.0f, 50.0f}, "mirrored 0");
}

TEST_F(LayoutTest, ContentGrowsWithItsItemsAtTheEndOfTheFrame) {
    RectTransform& content = Place(canvas.GetGameObject(), "Content", {0.0f, 0.0f}, {200.0f, 0.0f});
    content.SetPivot({0.5f, 1.0f});
    auto& group = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    auto& fitter = content.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Items(content.GetGameObject(), 2, {0.0f, 30.0f});
    // Building the group only queues a rebuild; the height is not read until a frame has run it.
    EXPECT_GT(LayoutRebuilder::PendingCount(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(content.GetRect().height, 60.0f);

    // A child created under the group (a list showing one more row) is picked up without a call.
    RectTransform& extra = Place(content.GetGameObject(), "Extra", {0.0f, 0.0f}, {10.0f, 10.0f});
    extra.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(30.0f);
    Frames(1);
    // Three items of 30. Making the third inactive below takes its share away again.
    EXPECT_FLOAT_EQ(content.GetRect().height, 90.0f);
    extra.GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(content.GetRect().height, 60.0f);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0);

    // Moving an item to the end reorders the column.
    RectTransform& first = *content.GetGameObject().Child(0).GetComponent<RectTransform>();
    first.GetGameObject().SetAsLastSibling();
    Canvas::ForceUpdateCanvases();
    // The order is now Item1, the inactive Extra, Item0. Extra takes no room, so the moved item
    // lies just one height of 30 down.
    EXPECT_NEAR(FromTopLeft(first).y, 30.0f, 1e-3f);
}

TEST_F(LayoutTest, TextsSizeTheirRowsThroughTheirPreferredSize) {
    RectTransform& row = Place(canvas.GetGameObject(), "Row", {0.0f, 0.0f}, {0.0f, 30.0f});
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10.0f);
    group.SetChildForceExpandWidth(false);
    row.GetGameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (const char* t : {"<b>1200</b>", "coins"}) {
        auto& text = Place(row.GetGameObject(), t, {0.0f, 0.0f}).GetGameObject().AddComponent<Text>();
        text.SetFontSize(20);
        text.SetText(t);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The row starts with no width, so all of it comes from the fitter: 4 visible glyphs of 10,
    // the spacing, and 5 glyphs of 10. The bold tags add nothing.
    EXPECT_FLOAT_EQ(row.GetRect().width, 40.0f + 10.0f + 50.0f);
}
