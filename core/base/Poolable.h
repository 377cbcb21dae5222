#pragma once
// Hooks of objects that are reused through the pools.
#include "engine/objects/Component.h"

namespace Vexor::Lib {

/// Told when a copy leaves its pool and when it returns.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawnCallback() = 0;
    virtual void OnRecycleCallback() = 0;
};

/// A component with empty pool hooks, for components to override.
class Poolable : public Engine::Component, public IPoolable {
public:
    void OnRecycleCallback() override {}
    void OnSpawnCallback() override {}
};

/// Told when the keyed scene pool hands the copy out.
class IPool {
public:
    virtual ~IPool() = default;
    virtual void OnPoolSpawn() = 0;
};

}  // namespace Vexor::Lib
