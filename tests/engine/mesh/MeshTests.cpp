// Meshes: vertices, triangles, bounds and the checks on indices.
#include <gtest/gtest.h>

#include "engine/mesh/Mesh.h"
#include "engine/platform/Log.h"

using namespace Engine;

TEST(MeshTest, BoundsFollowTheVerticesAndEveryChangeCounts) {
    Mesh mesh;
    const std::uint64_t empty = mesh.Version();
    mesh.SetVertices({{0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 4.0f}});
    const std::uint64_t withVertices = mesh.Version();
    mesh.SetTriangles({0, 1, 2});
    EXPECT_EQ(mesh.TriangleCount(), 1);
    EXPECT_EQ(mesh.GetBounds().min(), Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(mesh.GetBounds().max(), Vector3(2.0f, 1.0f, 4.0f));
    const std::uint64_t full = mesh.Version();
    EXPECT_NE(empty, withVertices);
    EXPECT_NE(withVertices, full);
    mesh.Clear();
    EXPECT_EQ(mesh.TriangleCount(), 0);
    EXPECT_EQ(mesh.GetBounds().size(), Vector3::zero);
    EXPECT_NE(mesh.Version(), full);
    Mesh other;
    other.SetVertices({Vector3::zero});
    EXPECT_NE(other.Version(), mesh.Version());
}

TEST(MeshTest, TrianglesNamingMissingVerticesAreRefused) {
    Mesh mesh;
    mesh.SetVertices({Vector3::zero, Vector3::right, Vector3::up});
    mesh.SetTriangles({0, 1, 2});
    const std::uint64_t version = mesh.Version();
    LogCapture log;
    mesh.SetTriangles({0, 1, 3});
    mesh.SetTriangles({0, 1});
    mesh.SetTriangles({0, -1, 2});
    mesh.SetVertices({Vector3::zero, Vector3::right});
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 4);
    EXPECT_EQ(mesh.TriangleCount(), 1);
    EXPECT_EQ(mesh.Vertices().size(), 3u);
    EXPECT_EQ(mesh.Version(), version);
}

TEST(MeshTest, SubMeshesJoinIntoTheTrianglesAndRefuseWhatDoesNotFit) {
    Mesh mesh;
    mesh.SetVertices({Vector3::zero, Vector3::right, Vector3::forward, Vector3::one});
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 2, 1}, 0);
    mesh.SetTriangles({1, 2, 3}, 1);
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 2, 1, 1, 2, 3}));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(mesh.TriangleCount(), 2);
    EXPECT_THROW(static_cast<void>(mesh.GetTriangles(2)), std::out_of_range);

    LogCapture log;
    mesh.SetTriangles({0, 1, 2}, 2);
    mesh.SetTriangles({0, 1, 4}, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 2);
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{1, 2, 3}));

    mesh.SetSubMeshCount(1);
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 2, 1}));
    mesh.SetTriangles({0, 1, 2});
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    mesh.Clear();
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
}

TEST(MeshTest, NormalsTextureCoordinatesAndColoursAreOnePerVertex) {
    Mesh mesh;
    mesh.SetVertices({Vector3::zero, Vector3::forward, Vector3::right});
    LogCapture log;
    mesh.SetNormals({Vector3::up});
    mesh.SetUv({Vector2::zero, Vector2::one});
    mesh.SetColors({Color::red});
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 3);
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.Colors().empty());
    const std::uint64_t before = mesh.Version();
    mesh.SetColors({Color::red, Color::green, Color::blue});
    EXPECT_NE(mesh.Version(), before);
    EXPECT_EQ(mesh.Colors()[2], Color::blue);

    mesh.SetUv({Vector2::zero, Vector2::up, Vector2::right});
    mesh.SetTriangles({0, 1, 2});
    // Corners running clockwise seen from above face up.
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.Normals().size(), 3u);
    for (const Vector3& n : mesh.Normals()) EXPECT_EQ(n, Vector3::up);

    mesh.SetVertices({Vector3::zero, Vector3::forward, Vector3::right});
    EXPECT_EQ(mesh.Uv().size(), 3u) << "the same count keeps them";
    EXPECT_EQ(mesh.Colors().size(), 3u);
    mesh.SetTriangles({});
    mesh.SetVertices({Vector3::zero, Vector3::forward});
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.Uv().empty());
    EXPECT_TRUE(mesh.Colors().empty());
}
