#pragma once
// The interface sounds the screen framework asks for (button clicks, notice and question
// chimes). The game's sound facade installs the player; until then the requests are dropped.
#include <functional>

namespace Vexor::Lib::UI {

/// A sound the screens ask for.
enum class UiSound { ClickButton, BackButton, OptionButton, Message, QuestionMessage };

/// Relay from the screens to whichever sound facade is installed.
class UiSounds {
public:
    /// Installs the player (an empty function removes it).
    static void SetPlayer(std::function<void(UiSound)> player);
    /// Plays the sound through the installed player; nothing when none is installed.
    static void Play(UiSound sound);
};

}  // namespace Vexor::Lib::UI
