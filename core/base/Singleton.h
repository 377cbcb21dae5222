#pragma once
// The global scene singleton used by the race scene's controllers and the sound facade.
#include <string>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"

/// Base of scene singletons: `class InGameUI : public Singleton<InGameUI>`. Instance finds the
/// first active T or creates one that is kept across scene loads; a second copy removes its
/// object at the end of the frame.
template <typename T>
class Singleton : public Engine::Component {
public:
    /// The registered instance, else the first active T, else a new kept object "(singleton) <T>".
    /// With two or more active copies and none registered it logs an error and creates nothing.
    static T* Instance() {
        if (instance) return instance.Get();
        T* found = Engine::FindObjectOfType<T>();
        instance = Engine::Ref<T>(found);
        if (Engine::FindObjectsOfType<T>().size() >= 2) {
            Engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
                "might fix it.");
            return found;
        }
        if (!instance) {
            Engine::GameObject& object = Engine::GameObject::Create("(singleton) " + Engine::FullTypeName<T>());
            T& created = object.AddComponent<T>();
            if (!instance) instance = Engine::Ref<T>(created);
            object.SetParent(nullptr);
            Engine::Scenes::KeepAcrossLoads(object);
        }
        return instance.Get();
    }

    /// Registers this copy when none is; a copy that is not the instance removes its object at
    /// the end of the frame. Subclasses call this first.
    void Awake() override {
        if (!instance) {
            Instance();
            return;
        }
        if (instance.Id() != Id()) Engine::Destroy(GetGameObject());
    }
    /// Forgets the registration when this copy holds it. Subclasses call this first.
    void OnDestroy() override {
        if (instance.Id() == Id()) instance.Reset();
    }

private:
    static inline Engine::Ref<T> instance;
};
