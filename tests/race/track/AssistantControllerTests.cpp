// The racing-line arrows of a track: batches of at most 200 quads tinted by the turn.
#include <gtest/gtest.h>

#include "engine/mesh/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "race/track/AssistantController.h"
#include "tests/race/track/TrackRigs.h"

using namespace TrackRigs;

namespace {

class AssistantControllerTest : public EngineTest {};

/// The quads of each arrow mesh under the container, in order.
std::vector<int> QuadCounts(const GameObject& container) {
    std::vector<int> counts;
    for (int i = 0; i < container.ChildCount(); ++i) {
        const MeshFilter* filter = container.Child(i).GetComponent<MeshFilter>();
        counts.push_back(filter && filter->SharedMesh() ? static_cast<int>(filter->SharedMesh()->Vertices().size()) / 4 : -1);
    }
    return counts;
}

}  // namespace

TEST_F(AssistantControllerTest, FourHundredFiftyNodesGiveMeshesOfTwoHundredTwoHundredAndFiftyTintedByTheTurn) {
    Track track = MakeTrack(Asset(Straight(Vector3::zero, {0.0f, 0.0f, 3.0f}, 450)));
    ASSERT_EQ(track.Count(), 450);
    track.Node(0).TurnLeftRight = -0.5f;  // a left turn tints like a right one
    track.Node(449).TurnLeftRight = 1.0f;
    GameObject& object = track.root->CreateChild("Assistant");
    object.SetActive(false);
    AssistantController& arrows = object.AddComponent<AssistantController>();
    arrows.ColorRange.SetKeys({{Color::black, 0.0f}, {Color::white, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    object.SetActive(true);

    ASSERT_TRUE(arrows.container);
    EXPECT_EQ(arrows.trackInfor.Get(), track.info);
    EXPECT_EQ(QuadCounts(*arrows.container), (std::vector<int>{200, 200, 50}));
    const Mesh& first = *arrows.container->Child(0).GetComponent<MeshFilter>()->SharedMesh();
    EXPECT_NEAR(first.Colors()[0].r, 0.5f, 1e-4f);
    EXPECT_NEAR(first.Colors()[4].r, 0.0f, 1e-4f);  // a straight node
    const Mesh& last = *arrows.container->Child(2).GetComponent<MeshFilter>()->SharedMesh();
    EXPECT_NEAR(last.Colors().back().r, 1.0f, 1e-4f);
    // An upright quad 1.8 wide across the direction of travel, 1.5 high, its triangles facing back.
    const Vector3 n0 = track.Node(0).Position;
    EXPECT_NEAR(first.Vertices()[0].x - n0.x, -0.9f, 1e-4f);
    EXPECT_NEAR(first.Vertices()[3].x - n0.x, 0.9f, 1e-4f);
    EXPECT_NEAR(first.Vertices()[3].y - n0.y, 1.5f, 1e-4f);
    EXPECT_EQ(std::vector<int>(first.Triangles().begin() + 6, first.Triangles().begin() + 12), (std::vector<int>{4, 6, 5, 6, 7, 5}));
    EXPECT_NEAR(arrows.container->Child(0).Position().y, -0.1f, 1e-5f);

    // The track root's initialisation calls Init again: the arrows stay as they are.
    const ObjectId firstBatch = arrows.container->Child(0).Id();
    arrows.Init();
    Frames(1);
    ASSERT_EQ(arrows.container->ChildCount(), 3);
    EXPECT_EQ(arrows.container->Child(0).Id(), firstBatch);

    // Shown only when asked.
    arrows.Show(false);
    EXPECT_FALSE(arrows.container->ActiveSelf());
    arrows.Show(true);
    EXPECT_TRUE(arrows.container->ActiveSelf());
}
