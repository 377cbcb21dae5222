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
