/*
 * Turns the nodes of a track's spline into static arrow meshes, gathered under one container
 * object. Init finds the track and leaves the rest to BuildArrows, which does nothing until the
 * spline is bound, so Init can be called again later. The container reference marks the work as
 * done: once it is set, Init returns early and Show has something to switch.
 */
#include "race/track/AssistantController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/mesh/Mesh.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

namespace {

constexpr const char* kContainerName = "Arrow Assistant Container";
/// One arrow in its node's frame (x right, y up, z along the track), metres.
const Engine::Vector3 kCorners[4] = {{-0.9f, 0.0f, 0.0f}, {0.9f, 0.0f, 0.0f}, {-0.9f, 1.5f, 0.0f}, {0.9f, 1.5f, 0.0f}};
// Paired with kCorners index by index, so both must keep the same order.
const Engine::Vector2 kUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};

}  // namespace

void AssistantController::Init() {
    if (!trackInfor) trackInfor = GetGameObject().GetComponentInParent<TrackInfor>(true);
    if (container) return;
    BuildArrows();
}

// Before the arrows are built this does nothing, and the requested state is not remembered for
// later.
void AssistantController::Show(bool active) {
    Engine::GameObject* held = container.Get();
    if (held && held->ActiveSelf() != active) held->SetActive(active);
}

void AssistantController::BuildArrows() {
    // Without the track's spline nothing is built yet, so that the track's own initialisation,
    // which runs once the track is bound, builds the arrows.
    TrackInfor* track = trackInfor.Get();
    SplineInfor* spline = track ? track->splineInfor.Get() : nullptr;
    if (!spline) return;
    Engine::GameObject* holder = GetGameObject().Find(kContainerName);
    if (holder) {
        for (int i = 0; i < holder->ChildCount(); ++i) Engine::Destroy(holder->Child(i));
    } else {
        holder = &GetGameObject().CreateChild(kContainerName);
    }
    // Set before any node is read, so even a spline with no live nodes counts as built.
    container = *holder;
    // Empty references are dropped first, so the batches below count and dereference live nodes
    // only.
    std::vector<NodeInfor*> nodes;
    for (const Engine::Ref<NodeInfor>& node : spline->NodePoints())
        if (node) nodes.push_back(node.Get());
    for (std::size_t first = 0; first < nodes.size(); first += kArrowsPerMesh) {
        // The last batch takes what is left: 450 nodes give batches of 200, 200 and 50.
        const std::size_t count = std::min<std::size_t>(kArrowsPerMesh, nodes.size() - first);
        std::vector<Engine::Vector3> vertices, normals;
        std::vector<Engine::Vector2> uv;
        std::vector<Engine::Color> colours;
        std::vector<int> triangles;
        for (std::size_t i = 0; i < count; ++i) {
            const NodeInfor& node = *nodes[first + i];
            const Engine::Vector3 along = InvertDirection ? node.Direction * -1.0f : node.Direction;
            const Engine::Quaternion rotation = Engine::Quaternion::LookRotation(along, Engine::Vector3::up);
            // The absolute value gives left and right bends of equal strength the same colour.
            const Engine::Color colour = ColorRange.Evaluate(std::fabs(node.TurnLeftRight));
            // Read before the four corners are added: the second arrow gets base 4 and triangles
            // 4, 6, 5 and 6, 7, 5.
            const int base = static_cast<int>(vertices.size());
            for (int c = 0; c < 4; ++c) {
                vertices.push_back(node.Position + rotation * kCorners[c]);
                uv.push_back(kUv[c]);
                normals.push_back(Engine::Vector3::up);
                colours.push_back(colour);
            }
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
        }
        Engine::GameObject& batch = holder->CreateChild("Arrows");
        // The vertices already carry the node positions, so the object's own position only lowers
        // the arrows by 0.1.
        batch.SetPosition({0.0f, -0.1f, 0.0f});
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetUv(std::move(uv));
        mesh->SetColors(std::move(colours));
        mesh->SetNormals(std::move(normals));
        mesh->SetTriangles(std::move(triangles));
        batch.AddComponent<Engine::MeshFilter>().SetSharedMesh(std::move(mesh));
        batch.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(ArrowBatchMaterial);
    }
}

}  // namespace Vexor::Drivora2
