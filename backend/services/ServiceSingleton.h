#pragma once
// A scene component of which one instance should exist, made on first use when none is loaded.
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"

namespace Services {

/// One T per process: Instance finds a loaded T or makes "(singleton) <type>" kept across loads.
template <typename T>
class ServiceSingleton : public Engine::Component {
public:
    /// The registered T, else the one loaded, else a new one.
    static T* Instance() {
        if (_instance) return _instance.Get();
        const std::vector<T*> found = Engine::FindObjectsOfType<T>(true);
        if (found.size() > 1) {
            Engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene might fix "
                "it.");
            _instance = Engine::Ref<T>(found.front());
            return _instance.Get();
        }
        if (!found.empty()) {
            _instance = Engine::Ref<T>(found.front());
            return _instance.Get();
        }
        Engine::GameObject& object = Engine::GameObject::Create("(singleton) " + Engine::FullTypeName<T>());
        T& created = object.AddComponent<T>();
        _instance = Engine::Ref<T>(created);
        Engine::Scenes::KeepAcrossLoads(object);
        return _instance.Get();
    }

    void Awake() override {
        if (!_instance)
            Instance();
        else if (_instance.Get() != this)
            Engine::Destroy(GetGameObject());
    }
    void OnDestroy() override {
        if (_instance.Get() == this) _instance.Reset();
    }

protected:
    static inline Engine::Ref<T> _instance;
};

}  // namespace Services
