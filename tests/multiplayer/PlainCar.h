#pragma once
// The recorder's test helpers: a car without physics, and the distance of a ghost from its path.
#include <algorithm>

#include "engine/objects/GameObject.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"

/// A new object `name` holding a car and its driver; the driver is returned.
inline Vexor::Drivora2::PlayerBehaviour& PlainCar(const char* name) {
    Engine::GameObject& body = Engine::GameObject::Create(name);
    auto& car = body.AddComponent<Vexor::Drivora2::CarBehaviour>();
    auto& driver = body.AddComponent<Vexor::Drivora2::PlayerBehaviour>();
    driver.Car = Engine::Ref<Vexor::Drivora2::CarBehaviour>(car);
    return driver;
}

/// The distance from p to the segment a..b (m).
inline float SegmentDistance(const Engine::Vector3& p, const Engine::Vector3& a, const Engine::Vector3& b) {
    const Engine::Vector3 ab = b - a;
    const float length2 = Engine::Vector3::Dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(Engine::Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return Engine::Vector3::Distance(p, a + ab * t);
}
