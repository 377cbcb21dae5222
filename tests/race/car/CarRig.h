#pragma once
// A template car on a flat "Road" mesh tagged "street", stepped at 0.02 s.
#include <memory>
#include <string>

#include "engine/mesh/Mesh.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Loop.h"
#include "engine/objects/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarTemplates.h"
#include "race/track/RaceLayers.h"
#include "tests/engine/EngineFixture.h"

namespace Vexor::Drivora2::Testing {

constexpr double kStep = 0.02;  // s

/// A square of road, `half` metres from the origin each way, at height 0.
inline Engine::GameObject& FlatRoad(float half = 2000.0f) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{-half, 0, -half}, {half, 0, -half}, {-half, 0, half}, {half, 0, half}});
    mesh->SetTriangles({0, 2, 1, 1, 2, 3});
    Engine::GameObject& road = Engine::GameObject::Create("Road");
    road.SetLayer(RaceLayers::Road);
    road.SetTag("street");
    road.AddComponent<Engine::MeshCollider>().SetSharedMesh(mesh);
    return road;
}

class CarTest : public EngineTest {
protected:
    CarTest() {
        Engine::Time::SetFixedDeltaTime(static_cast<float>(kStep));
        CarTemplates::RegisterBuiltIn();
        FlatRoad();
    }
    /// A copy of the template `key` resting on the road at `at`.
    CarBehaviour& Spawn(const std::string& key = "Car_001", Engine::Vector3 at = {0.0f, 0.3f, 0.0f}) {
        Engine::GameObject* car = Engine::Templates::Instantiate(key);
        car->SetPosition(at);
        return *car->GetComponent<CarBehaviour>();
    }
    /// As a car authored with the automatic gearbox is after its creation.
    static void Automatic(CarBehaviour& car) {
        car.carSetting.automaticGear = true;
        car.NeutralGear = false;
    }
    static void Steps(int n) { Engine::Loop::Advance(n, kStep); }
    static float Clock() { return static_cast<float>(Engine::Time::TimeSinceLevelLoad()); }
};

}  // namespace Vexor::Drivora2::Testing
