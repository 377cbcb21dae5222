#pragma once
// The game's scene-object singleton: the configuration root, race parameters, scene flow,
// asset delivery, localisation and the backend connection derive from it.
#include "engine/objects/Objects.h"

namespace Vexor::Drivora {

/// Base of scene managers: `class GameManager : public Vexor::Drivora::Singleton<GameManager>`.
/// The first copy to wake registers itself; a later copy removes its object at the end of the
/// frame. With IsPersistent set the instance is kept across scene loads.
template <typename T>
class Singleton : public Engine::Component {
public:
    /// Keeps the instance across scene loads and never clears it; set while the scene is authored.
    bool IsPersistent = false;

    /// A new object named `name` holding a persistent T. The flag is set before it wakes, and its
    /// wake-up keeps it (a root moved out of a scene while that scene is being built would never wake).
    static T& CreatePersistent(const char* name) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        component.IsPersistent = true;
        object.SetActive(true);
        return component;
    }

    /// The registered instance, or nullptr; never looks one up.
    static T* Instance() { return instance.Get(); }
    /// The registered instance, else the first active T (registered from then on), else nullptr.
    static T* InstanceAwake() {
        if (!instance) instance = Engine::Ref<T>(Engine::FindObjectOfType<T>());
        return instance.Get();
    }

    /// Subclasses call this first.
    void Awake() override {
        if (instance && instance.Id() != Id()) {
            Engine::Destroy(GetGameObject());
            return;
        }
        if (!instance) instance = Engine::Ref<T>(static_cast<T*>(this));
        if (IsPersistent) {
            GetGameObject().SetParent(nullptr);
            Engine::Scenes::KeepAcrossLoads(instance->GetGameObject());
        }
    }
    /// Subclasses call this first.
    void OnDestroy() override {
        if (!IsPersistent && instance.Id() == Id()) instance.Reset();
    }

private:
    static inline Engine::Ref<T> instance;
};

}  // namespace Vexor::Drivora
