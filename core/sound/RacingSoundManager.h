#pragma once
// Every game sound by name, with its clip taken from the loaded SoundClipsSO.
#include <memory>

#include "core/base/UiSounds.h"
#include "engine/audio/AudioClip.h"

namespace Vexor::Drivora {

/// Named game sounds. Effects play on the effect source; music as a random list or one clip
/// (no fade). With no SoundClipsSO loaded nothing plays (logged).
class RacingSoundManager {
public:
    /// Plays any clip as an effect.
    static void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip);
    /// Stops every effect.
    static void StopEffectSound();
    /// Stops the music, optionally after a fade-out.
    static void StopBGMSound(bool fadeout, float fadeDuration);
    /// Pauses the music, optionally after a fade-out.
    static void PauseBGM(bool fadeout, float fadeDuration);
    /// Resumes the music.
    static void UnpauseBGM();

    /// Music.
    static void PlayLobbyBGM();
    static void PlayIngameBGM();
    static void PlayIntroMusic();
    static void PlayBGMStageWin();
    static void PlayBGMStageLose();

    /// Effects.
    static void PlayLogoSound();
    static void PlayClickButton();
    static void PlayBackButton();
    static void PlayOptionButton();
    static void PlayRaceButton();
    static void PlayEquipButton();
    static void PlayQuestionMessage();
    static void PlayMessage();
    static void PlayCancelMessage();
    static void PlayShopCashReward();
    static void PlayCardReward();
    static void PlayReward();
    static void PlayShowBox();
    static void PlayEquipCar();
    static void PlayPaintCar();
    static void PlayRepairCar();
    static void PlayOpenBox();
    static void PlayFlyBox();
    static void PlaySFXStageWin();
    static void PlaySFXStageLose();
    /// Star `index` (0 to 4); outside the list logs "Out of range" and plays nothing.
    static void PlayStar(int index);
    static void PlayStar1();
    static void PlayStar2();
    static void PlayStar3();
    static void PlayStar4();
    static void PlayStar5();
    static void PlayScore();
    static void PlayFinishLine();
    static void PlaySkillReward();
    static void PlayNitro();
    /// Nitro start, hold and end.
    static void PlayActiveNitro();
    static void PlayContinueNitro();
    static void PlayEndNitro();
    static void PlayWin();
    static void PlayLose();
    static void PlayIntro();
};

/// The screens' interface sounds (clicks, notice and question chimes) played as these named
/// sounds; the game installs it as the interface sound player.
class RacingUiSounds final : public Vexor::Lib::UI::IUiSoundPlayer {
public:
    void Play(Vexor::Lib::UI::UiSound sound) override;
};

}  // namespace Vexor::Drivora
