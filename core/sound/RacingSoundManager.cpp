/*
 * Maps each named sound to a clip field of the loaded SoundClipsSO and passes that clip to
 * SoundManager. Most calls give a pointer to member to one of three helpers, which play a single
 * effect, a single piece of music or a numbered clip from a list; lobby and in-game music hand
 * over their whole list. The clip set is fetched again on each such call, so no state is kept
 * here. Stopping, pausing, resuming and PlaySound go straight to SoundManager without it.
 */
#include "core/sound/RacingSoundManager.h"

#include <vector>

#include "core/base/UiSounds.h"
#include "core/sound/SoundClipsSO.h"
#include "core/sound/SoundManager.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora {
namespace {

using Vexor::Utilities::SoundManager;
using Clip = SoundClipsSO::Clip;

// A null result is passed on after the warning, so each caller has to test it before reading a
// field.
const SoundClipsSO* Clips() {
    const SoundClipsSO* clips = SoundClipsSO::Instance();
    if (!clips) Engine::Log::Warning("[Sound] no sound clips are loaded");
    return clips;
}

// Takes a pointer to member rather than a clip, because the field can be read only once the clip
// set is known to exist. Callers therefore need no check of their own.
void Effect(Clip SoundClipsSO::*field) {
    if (const SoundClipsSO* clips = Clips()) SoundManager::PlayEffect(clips->*field);
}

void Music(Clip SoundClipsSO::*field) {
    if (const SoundClipsSO* clips = Clips()) SoundManager::PlayBGM(clips->*field, false, 1.0f);
}

void FromList(std::vector<Clip> SoundClipsSO::*field, int index) {
    const SoundClipsSO* clips = Clips();
    if (!clips) return;
    const std::vector<Clip>& list = clips->*field;
    // The negative test comes first because -1 cast to an unsigned type would be a huge number. In
    // a list of five clips, 0 to 4 play and 5 is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        Engine::Log::Error("Out of range");
        return;
    }
    SoundManager::PlayEffect(list[static_cast<std::size_t>(index)]);
}

}  // namespace

void RacingUiSounds::Play(Vexor::Lib::UI::UiSound sound) {
    using Vexor::Lib::UI::UiSound;
    // There is no default case, so a value outside these enumerators plays nothing, and a compiler
    // can warn when a new enumerator is not handled here.
    switch (sound) {
        case UiSound::ClickButton: RacingSoundManager::PlayClickButton(); break;
        case UiSound::BackButton: RacingSoundManager::PlayBackButton(); break;
        case UiSound::OptionButton: RacingSoundManager::PlayOptionButton(); break;
        case UiSound::Message: RacingSoundManager::PlayMessage(); break;
        case UiSound::QuestionMessage: RacingSoundManager::PlayQuestionMessage(); break;
    }
}

// The clip comes from the caller, so this works even while no SoundClipsSO is loaded.
void RacingSoundManager::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip) { SoundManager::PlayEffect(clip); }
void RacingSoundManager::StopEffectSound() { SoundManager::StopEffect(); }
void RacingSoundManager::StopBGMSound(bool fadeout, float fadeDuration) { SoundManager::StopBGM(fadeout, fadeDuration); }
void RacingSoundManager::PauseBGM(bool fadeout, float fadeDuration) { SoundManager::PauseBGM(fadeout, fadeDuration); }
void RacingSoundManager::UnpauseBGM() { SoundManager::UnPauseBGM(); }

void RacingSoundManager::PlayLobbyBGM() {
    // Logged before the clips are checked, so this line can appear although no music follows.
    Engine::Log::Info("Play lobbyBGm");
    if (const SoundClipsSO* clips = Clips()) SoundManager::PlayBGMs(clips->Array_LobbyBGMs);
}
void RacingSoundManager::PlayIngameBGM() {
    Engine::Log::Info("Play ingameBGm");
    if (const SoundClipsSO* clips = Clips()) SoundManager::PlayBGMs(clips->Array_IngameBGMs);
}
void RacingSoundManager::PlayIntroMusic() { Music(&SoundClipsSO::IntroMusic); }
// Goes out as music; PlaySFXStageWin plays a separate clip as an effect. The stage-lose sounds are
// paired in the same way.
void RacingSoundManager::PlayBGMStageWin() { Music(&SoundClipsSO::bgmStageWinSound); }
void RacingSoundManager::PlayBGMStageLose() { Music(&SoundClipsSO::bgmStageLoseSound); }

void RacingSoundManager::PlayLogoSound() { Effect(&SoundClipsSO::LogoSound); }
void RacingSoundManager::PlayClickButton() { Effect(&SoundClipsSO::ClickButtonSound); }
void RacingSoundManager::PlayBackButton() { Effect(&SoundClipsSO::BackButtonSound); }
void RacingSoundManager::PlayOptionButton() { Effect(&SoundClipsSO::OptionButtonSound); }
void RacingSoundManager::PlayRaceButton() { Effect(&SoundClipsSO::RaceButtonSound); }
void RacingSoundManager::PlayEquipButton() { Effect(&SoundClipsSO::EquipButtonSound); }
void RacingSoundManager::PlayQuestionMessage() { Effect(&SoundClipsSO::QuestionMessageSound); }
void RacingSoundManager::PlayMessage() { Effect(&SoundClipsSO::MessageSound); }
void RacingSoundManager::PlayCancelMessage() { Effect(&SoundClipsSO::CancelMessageSound); }
void RacingSoundManager::PlayShopCashReward() { Effect(&SoundClipsSO::ShopCashRewardSound); }
void RacingSoundManager::PlayCardReward() { Effect(&SoundClipsSO::CardRewardSound); }
void RacingSoundManager::PlayReward() { Effect(&SoundClipsSO::RewardSound); }
void RacingSoundManager::PlayShowBox() { Effect(&SoundClipsSO::ShowBoxSound); }
void RacingSoundManager::PlayEquipCar() { Effect(&SoundClipsSO::EquipCarSound); }
void RacingSoundManager::PlayPaintCar() { Effect(&SoundClipsSO::PaintCarSound); }
void RacingSoundManager::PlayRepairCar() { Effect(&SoundClipsSO::RepairCarSound); }
void RacingSoundManager::PlayOpenBox() { Effect(&SoundClipsSO::OpenBoxSound); }
void RacingSoundManager::PlayFlyBox() { Effect(&SoundClipsSO::FlyBoxSound); }
void RacingSoundManager::PlaySFXStageWin() { Effect(&SoundClipsSO::sfxStageWinSound); }
void RacingSoundManager::PlaySFXStageLose() { Effect(&SoundClipsSO::sfxStageLoseSound); }
void RacingSoundManager::PlayStar(int index) { FromList(&SoundClipsSO::StarSounds, index); }
// The names count from 1 and the list from 0, so PlayStar3 asks for index 2. If the list is
// shorter than that, the call is logged and stays silent.
void RacingSoundManager::PlayStar1() { PlayStar(0); }
void RacingSoundManager::PlayStar2() { PlayStar(1); }
void RacingSoundManager::PlayStar3() { PlayStar(2); }
void RacingSoundManager::PlayStar4() { PlayStar(3); }
void RacingSoundManager::PlayStar5() { PlayStar(4); }
void RacingSoundManager::PlayScore() { Effect(&SoundClipsSO::ScoreSound); }
void RacingSoundManager::PlayFinishLine() { Effect(&SoundClipsSO::FinishLineSound); }
void RacingSoundManager::PlaySkillReward() { Effect(&SoundClipsSO::SkillRewardSound); }
void RacingSoundManager::PlayNitro() { Effect(&SoundClipsSO::NitroSound); }
// The three nitro phases share one list and rely on its order: start at 0, hold at 1, end at 2.
// Reordering the clips would swap the phases. PlayNitro uses a field of its own.
void RacingSoundManager::PlayActiveNitro() { FromList(&SoundClipsSO::ActiveNitroSounds, 0); }
void RacingSoundManager::PlayContinueNitro() { FromList(&SoundClipsSO::ActiveNitroSounds, 1); }
void RacingSoundManager::PlayEndNitro() { FromList(&SoundClipsSO::ActiveNitroSounds, 2); }
void RacingSoundManager::PlayWin() { Effect(&SoundClipsSO::WinSound); }
void RacingSoundManager::PlayLose() { Effect(&SoundClipsSO::LoseSound); }
// Plays IntroSound as an effect, while PlayIntroMusic plays IntroMusic as music.
void RacingSoundManager::PlayIntro() { Effect(&SoundClipsSO::IntroSound); }

}  // namespace Vexor::Drivora
