// Mesh filters and renderers: the mesh's own box and the world box under the object's transform.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/VectorNear.h"

using namespace Engine;

namespace {

/// The corners of a box of `size` around `centre`, as a mesh.
std::shared_ptr<Mesh> BoxMesh(const Vector3& centre, const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> corners;
    for (float x : {-h.x, h.x})
        for (float y : {-h.y, h.y})
            for (float z : {-h.z, h.z}) corners.push_back(centre + Vector3{x, y, z});
    mesh->SetVertices(corners);
    return mesh;
}

}  // namespace

using MeshRendererTest = EngineTest;

TEST_F(MeshRendererTest, TheWorldBoxEnclosesTheMeshBoxUnderTheObjectsTransform) {
    GameObject& parent = GameObject::Create("Car");
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    GameObject& body = parent.CreateChild("Body");
    body.SetLocalPosition({0, 1, 0});
    body.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    body.AddComponent<MeshFilter>().SetSharedMesh(BoxMesh({0, 0, 1}, {2, 1, 4}));
    const MeshRenderer& renderer = body.AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.LocalBounds(), Bounds({0, 0, 1}, {2, 1, 4}));
    const Bounds world = renderer.WorldBounds();
    // Turned a quarter clockwise the length lies along x; the parent doubles everything.
    ExpectNear(world.center, {12, 2, 0});
    ExpectNear(world.size(), {8, 2, 4});
    body.SetLocalRotation(Quaternion::Euler(0, 45, 0));
    ExpectNear(renderer.WorldBounds().size(), {6 * std::sqrt(2.0f), 2, 6 * std::sqrt(2.0f)});
}

TEST_F(MeshRendererTest, WithoutAMeshTheBoxesAreEmpty) {
    GameObject& object = GameObject::Create("Empty");
    object.SetPosition({1, 2, 3});
    const MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.LocalBounds(), Bounds());
    EXPECT_EQ(renderer.WorldBounds(), Bounds({1, 2, 3}, Vector3::zero));
    object.AddComponent<MeshFilter>();
    EXPECT_EQ(renderer.LocalBounds(), Bounds());
}
