#pragma once
// A component that removes, hides or releases its object a while after it is armed.
#include "engine/objects/Component.h"

namespace Vexor::Lib::Helper {

/// What AutoDestroy does when its time is up.
enum class DestroyType { Destroy = 0, Disable = 1, Pool = 2, Custom = 3 };

/// Ends its object `timeLife` seconds (game time) after StartAutoDestroy.
class AutoDestroy : public Engine::Component {
public:
    DestroyType type = DestroyType::Destroy;
    /// Seconds of game time.
    float timeLife = 1.0f;
    /// Arms itself each time it is enabled.
    bool activeOnEnable = false;
    /// True while not armed.
    bool isDestroyed = false;

    void OnEnable() override;
    /// Arms: after timeLife seconds, Destroy() runs with that type.
    void StartAutoDestroy(float timeLife, DestroyType type);
    /// Cancels the pending Destroy().
    void StopAutoDestroy();
    /// While armed: OnPreDestroy, then the type's ending, then disarms.
    void Destroy();
    /// StopAutoDestroy then Destroy.
    void ForceDestroy();
    void ForceDestroy(DestroyType type);

protected:
    /// Hook run just before the ending.
    virtual void OnPreDestroy() {}
};

}  // namespace Vexor::Lib::Helper
