#include "core/base/UiSounds.h"

#include <utility>

namespace Vexor::Lib::UI {
namespace {
std::function<void(UiSound)>& Player() {
    static std::function<void(UiSound)> player;
    return player;
}
}  // namespace

void UiSounds::SetPlayer(std::function<void(UiSound)> player) { Player() = std::move(player); }

void UiSounds::Play(UiSound sound) {
    // A copy, so that a player replacing itself while it plays stays alive for the call.
    const auto player = Player();
    if (player) player(sound);
}

}  // namespace Vexor::Lib::UI
