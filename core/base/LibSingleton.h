#pragma once
// The plain-object singleton of the base library: created on first use, lives until disposed.
#include <memory>

#include "engine/objects/TypeName.h"
#include "engine/platform/Log.h"

namespace Vexor::Lib {

/// Base of plain-object managers: `class Tracking : public Singleton<Tracking>`.
/// References taken from Instance() end with Dispose().
template <typename T>
class Singleton {
public:
    virtual ~Singleton() = default;

    /// The one object, created on first use (Initialize runs, then the creation is logged).
    static T& Instance() {
        if (!instance) {
            // The static is set only once set-up is done, so Initialize must not read Instance.
            auto created = std::make_unique<T>();
            created->Initialize();
            Engine::Log::Info("[Singleton][{0}] Initialized", Engine::ShortTypeName<T>());
            instance = std::move(created);
        }
        return *instance;
    }
    /// True while an object exists.
    static bool Initialized() { return instance != nullptr; }

    /// Runs OnDispose and forgets the object; the next Instance() creates a fresh one.
    void Dispose() {
        if (instance.get() != this) return;
        OnDispose();
        const std::unique_ptr<T> ending = std::move(instance);
    }
    /// Set-up hook, run once when the object is created.
    virtual void Initialize() {}
    /// Empty hook; calling it through Instance() creates the object at a chosen moment.
    virtual void Preload() {}

protected:
    /// Clean-up hook, run by Dispose.
    virtual void OnDispose() {}

private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace Vexor::Lib
