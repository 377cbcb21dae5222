#include "core/base/UiSounds.h"

namespace Vexor::Lib::UI {

void UiSounds::Play(UiSound sound) {
    // Held for the call, so that a player replacing itself while it plays stays alive.
    const std::shared_ptr<IUiSoundPlayer> installed = Vexor::Drivora2::InstalledSlot<IUiSoundPlayer>::Installed();
    if (installed) installed->Play(sound);
}

}  // namespace Vexor::Lib::UI
