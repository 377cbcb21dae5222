#pragma once
// The plain-object singleton of the base library: created on first use, lives until disposed.
#include <memory>
#include <vector>

#include "engine/objects/TypeName.h"
#include "engine/platform/Log.h"

namespace Vexor::Lib {

/// Base of plain-object managers: `class Tracking : public Singleton<Tracking>`.
/// A disposed object stays valid for whoever still holds it, until the program ends; the next
/// Instance() is a fresh object.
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

    /// Runs OnDispose and forgets the object (kept alive for its holders); the next Instance()
    /// creates a fresh one.
    void Dispose() {
        if (instance.get() != this) return;
        OnDispose();
        disposed.push_back(std::move(instance));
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
    static inline std::vector<std::unique_ptr<T>> disposed;
};

}  // namespace Vexor::Lib
