#pragma once
// A spectator's standings: one clickable row per racing client of the room, moved to its place
// as the race order changes.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace Vexor::Drivora2 {

/// One standings row: place number, name and a button.
class PlayerPosItem : public Engine::Component {
public:
    Engine::Ref<Engine::Text> txtStt, txtName;
    Engine::Ref<Engine::Button> btn;

    /// Sets the place number and the name.
    void SetInfo(const std::string& number, const std::string& name);
    /// Sets the place number as a decimal integer.
    void SetSTT(int number);
    /// The row's click runs `callback` only.
    void SetAction(std::function<void()> callback);
    void SetInteracable(bool value);
    /// Fires the row's click.
    void TriggerClick();
};

/// The spectator standings list.
class ListPlayerPos : public Engine::Component {
public:
    /// The template row.
    Engine::Ref<PlayerPosItem> playerPos;
    /// Rows by network client id.
    std::map<std::uint64_t, Engine::Ref<PlayerPosItem>> dicPos;
    Engine::Ref<Engine::VerticalLayoutGroup> layout;
    /// World positions of the places, one per row.
    std::vector<Engine::Vector3> lstPos;

    /// Rebuilds the rows from the room's client table.
    void UpdateUI();
    /// Moves the rows to the places of the race order (once the layout has let them go).
    void SortList();

    void OnEnable() override;

private:
    /// Rows in the order they were made (the table's enumeration order).
    std::vector<std::uint64_t> order;
    /// The running move of each row and the place it heads for.
    struct Move {
        Engine::Tween tween;
        Engine::Vector3 target;
    };
    std::map<std::uint64_t, Move> moves;
};

}  // namespace Vexor::Drivora2
