#pragma once
// The game's sound clips: one configuration asset naming every clip the racing sounds use.
#include <memory>
#include <string>
#include <vector>

#include "core/base/SingletonDataAsset.h"
#include "engine/audio/AudioClip.h"

namespace Vexor::Drivora {

/// Every named clip of the game's music and interface sounds; a clip left empty plays nothing.
class SoundClipsSO : public Vexor::Lib::SingletonDataAsset<SoundClipsSO> {
public:
    using Clip = std::shared_ptr<Engine::AudioClip>;

    /// Music.
    std::vector<Clip> Array_LobbyBGMs;
    std::vector<Clip> Array_IngameBGMs;
    Clip IntroMusic;
    Clip bgmStageWinSound;
    Clip bgmStageLoseSound;

    /// Interface and reward effects.
    Clip LogoSound;
    Clip ClickButtonSound;
    Clip BackButtonSound;
    Clip OptionButtonSound;
    Clip RaceButtonSound;
    Clip EquipButtonSound;
    Clip QuestionMessageSound;
    Clip MessageSound;
    Clip CancelMessageSound;
    Clip ShopCashRewardSound;
    Clip CardRewardSound;
    Clip RewardSound;
    Clip ShowBoxSound;
    Clip EquipCarSound;
    Clip PaintCarSound;
    Clip RepairCarSound;
    Clip OpenBoxSound;
    Clip FlyBoxSound;

    /// Race and result effects.
    Clip sfxStageWinSound;
    Clip sfxStageLoseSound;
    /// One to five stars, in order.
    std::vector<Clip> StarSounds;
    Clip ScoreSound;
    Clip FinishLineSound;
    Clip SkillRewardSound;
    Clip NitroSound;
    /// Nitro start, hold and end, in order.
    std::vector<Clip> ActiveNitroSounds;
    Clip WinSound;
    Clip LoseSound;
    Clip IntroSound;

    /// Gives every empty clip a silent stand-in named after its field (music 120 s, effects
    /// 1 s; three lobby and three in-race tracks, five stars, three nitro stages) until the
    /// real clips are authored.
    void FillPlaceholders();
};

}  // namespace Vexor::Drivora
