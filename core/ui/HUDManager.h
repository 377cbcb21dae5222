#pragma once
// The registry of enabled screen layers and the switch of user input for all of them.
#include <vector>

#include "core/base/SingletonMono.h"
#include "core/ui/HUD.h"
#include "engine/ui/EventSystem.h"

namespace Vexor::Lib::UI {

/// Lists the enabled layers by order and switches UI input off and on; placed in the scene.
class HUDManager : public SingletonBind<HUDManager> {
public:
    /// Orders two layers by `order`, ascending.
    struct HUDComparer {
        bool operator()(const HUD* a, const HUD* b) const { return a->Order() < b->Order(); }
    };

    /// Lists a layer (once) and keeps the list sorted by order.
    static void Add(HUD* hud);
    /// Unlists a layer; false when no manager is registered or the layer was not listed.
    static bool Remove(HUD* hud);
    /// The listed layers, by order; empty without a manager.
    static std::vector<HUD*> GetHuds();
    static int GetHudCount();
    static void Clear();
    /// Switches UI input off (true) or on (false) for every layer at once.
    static void IgnoreUserInput(bool ignore);

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<HUD>> huds;
    Engine::Ref<Engine::EventSystem> eventSystem;
    /// The input block this manager holds while input is ignored; 0 when none.
    Engine::InputBlockId block = 0;
};

}  // namespace Vexor::Lib::UI
