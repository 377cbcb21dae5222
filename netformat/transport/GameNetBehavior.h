#pragma once
// The generic base of the one network process object of the game.
#include "core/base/Singleton.h"
#include "engine/time/Time.h"
#include "netformat/transport/GameNetProcess.h"

namespace TQNetwork {

/// The one network process object: a scene singleton (a second copy removes its own object)
/// carrying the network process. The concrete session derives from it and fills in the hooks:
/// `class GameNetPortal : public GameNetBehavior<GameNetPortal>`. Set isServer (and the other
/// settings) before the object wakes, e.g. on an object created inactive.
template <typename T>
class GameNetBehavior : public Singleton<T>, public GameNetProcess {
public:
    /// The singleton's creation, then the process's: a server reads its command line and listens.
    void Awake() override {
        Singleton<T>::Awake();
        if (this->GetGameObject().IsDestroying()) return;  // a second copy
        CreateNetProcess();
    }
    /// The per-frame step in real seconds.
    void Update() override { Step(Engine::Time::UnscaledDeltaTime()); }
    /// Stops the network when the application quits.
    void OnApplicationQuit() override { ShutDown(); }
    /// Forgets the singleton registration and the network subscriptions.
    void OnDestroy() override {
        Singleton<T>::OnDestroy();
        DestroyNetProcess();
    }

protected:
    Engine::Component& Owner() override { return *this; }
};

}  // namespace TQNetwork
