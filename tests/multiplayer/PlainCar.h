#pragma once
// A car without physics for the recorder's tests: a body with its car and driver.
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
