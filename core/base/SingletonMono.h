#pragma once
// Scene-component singletons of the base library. A manager picks its lifetime by its base:
// `class SaveDataManager : public Vexor::Lib::SingletonBindAlive<SaveDataManager>`.
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"

namespace Vexor::Lib {

/// Common base: one registered component per T; a second copy removes its object at once.
/// Managers set up in OnAwake; one that overrides Awake or OnDestroy calls the base's first.
template <typename T>
class SingletonMono : public Engine::Component {
public:
    /// True while a live instance is registered.
    static bool Initialized() { return static_cast<bool>(instance); }

    /// Set-up hook, run once by the copy that became the instance; a duplicate never reaches it.
    virtual void OnAwake() = 0;
    /// Empty hook; calling it through Instance() creates or finds the manager at a chosen moment.
    virtual void Preload() {}

    void Awake() override {
        if (!instance) {
            instance = Engine::Ref<T>(static_cast<T*>(this));
        } else if (instance.Id() != Id()) {
            Engine::Log::Warning("[MonoSingleton] Class {0} is initialized multiple times", Engine::FullTypeName<T>());
            Engine::DestroyNow(GetGameObject());
            return;
        }
        OnAwake();
    }
    void OnDestroy() override {
        if (instance.Id() == Id()) instance.Reset();
    }

protected:
    /// Moves the object to the root and keeps it across scene loads (the Alive forms).
    void KeepAlive(bool toRoot) {
        if (toRoot) GetGameObject().SetParent(nullptr);
        Engine::Scenes::KeepAcrossLoads(GetGameObject());
    }

    static inline Engine::Ref<T> instance;
};

/// A manager placed in a scene: Instance finds it (inactive included) and never creates one.
template <typename T>
class SingletonBind : public SingletonMono<T> {
public:
    /// The registered instance, else the first T of the loaded scenes; nullptr (logged) when there is none.
    static T* Instance() {
        auto& instance = SingletonMono<T>::instance;
        if (!instance) {
            T* found = Engine::FindObjectOfType<T>(true);
            if (!found) {
                Engine::Log::Error("[Singleton] Class {0} must be added to scene before run!", Engine::FullTypeName<T>());
                return nullptr;
            }
            instance = Engine::Ref<T>(found);
        }
        return instance.Get();
    }
    void OnAwake() override {}
};

/// A scene-placed manager that survives scene loads.
template <typename T>
class SingletonBindAlive : public SingletonBind<T> {
public:
    void Awake() override {
        this->KeepAlive(true);
        SingletonBind<T>::Awake();
    }
};

/// A manager created on first use when no active copy exists.
template <typename T>
class SingletonFree : public SingletonMono<T> {
public:
    /// The registered instance, else the first active T, else a new object named after T.
    static T* Instance() {
        auto& instance = SingletonMono<T>::instance;
        if (!instance) {
            if (T* found = Engine::FindObjectOfType<T>(false)) {
                instance = Engine::Ref<T>(found);
            } else {
                Engine::Log::Info("[Singleton] Class {0} not found! Create empty instance", Engine::FullTypeName<T>());
                T& created = Engine::GameObject::Create(Engine::ShortTypeName<T>()).template AddComponent<T>();
                if (!instance) instance = Engine::Ref<T>(created);
            }
        }
        return instance.Get();
    }
    void OnAwake() override {}
};

/// A manager created on first use that survives scene loads.
template <typename T>
class SingletonFreeAlive : public SingletonFree<T> {
public:
    /// Same as Initialized.
    static bool HasInstance() { return SingletonMono<T>::Initialized(); }
    void Awake() override {
        this->KeepAlive(true);
        SingletonFree<T>::Awake();
    }
};

/// A manager made from the object template "Prefabs/{T}/{T}" on first use.
template <typename T>
class SingletonResource : public SingletonMono<T> {
public:
    /// Where the template is looked up.
    static std::string ResourcePath() {
        const std::string name = Engine::ShortTypeName<T>();
        return Engine::Format("Prefabs/{0}/{1}", name, name);
    }
    /// The registered instance, else a copy of the template's T; nullptr (logged) when that fails.
    static T* Instance() {
        auto& instance = SingletonMono<T>::instance;
        if (!instance) {
            const std::string path = ResourcePath();
            if (!Engine::Templates::IsRegistered(path)) {
                Engine::Log::Error("[{0}] Wrong resources path: {1}!", Engine::ShortTypeName<T>(), path);
                return nullptr;
            }
            Engine::GameObject* copy = Engine::Templates::Instantiate(path);
            T* component = copy ? copy->GetComponent<T>() : nullptr;
            if (!component) {
                Engine::Log::Error("[{0}] Component not found in object: {1}!", Engine::ShortTypeName<T>(), copy ? copy->Name() : path);
                return nullptr;
            }
            if (!instance) instance = Engine::Ref<T>(component);
        }
        return instance.Get();
    }
    void OnAwake() override {}
};

/// A template-made manager that survives scene loads (kept where it is, not moved to the root).
template <typename T>
class SingletonResourceAlive : public SingletonResource<T> {
public:
    void Awake() override {
        this->KeepAlive(false);
        SingletonResource<T>::Awake();
    }
};

}  // namespace Vexor::Lib
