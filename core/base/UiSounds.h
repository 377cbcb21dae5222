#pragma once
// The interface sounds the screen framework asks for (button clicks, notice and question
// chimes). The game's sound facade installs the player; until then the requests are dropped.
#include <memory>
#include <utility>

#include "core/base/InstalledSlot.h"

namespace Vexor::Lib::UI {

/// A sound the screens ask for.
enum class UiSound { ClickButton, BackButton, OptionButton, Message, QuestionMessage };

/// The player of the interface sounds.
class IUiSoundPlayer {
public:
    virtual ~IUiSoundPlayer() = default;
    /// Plays the sound. Stand-in: nothing.
    virtual void Play(UiSound sound) {}

    /// Installs the player (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IUiSoundPlayer> player) {
        Vexor::Drivora2::InstalledSlot<IUiSoundPlayer>::Install(std::move(player));
    }
    /// The installed player, else the stand-in.
    static IUiSoundPlayer& Current() { return Vexor::Drivora2::InstalledSlot<IUiSoundPlayer>::Current(); }
};

/// Relay from the screens to whichever sound player is installed.
class UiSounds {
public:
    /// Plays the sound through the installed player; nothing when none is installed.
    static void Play(UiSound sound);
};

}  // namespace Vexor::Lib::UI
