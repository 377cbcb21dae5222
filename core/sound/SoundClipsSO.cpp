/*
 * Gives the clip slots that are still empty a created clip named after the slot, and keeps clips
 * that are already there. Single slots are tested one at a time, lists as a whole. Music clips are
 * made with 120 seconds and effects with 1.
 */
#include "core/sound/SoundClipsSO.h"

namespace Vexor::Drivora {
namespace {

constexpr float kMusicSeconds = 120.0f;
constexpr float kEffectSeconds = 1.0f;

void Fill(SoundClipsSO::Clip& clip, const std::string& name, float seconds) {
    if (!clip) clip = Engine::AudioClip::Create(name, seconds);
}

// A list holding even one clip is left as it is, not topped up to `count`. Names are numbered from
// 0, so three lobby tracks become LobbyBGM0 to LobbyBGM2.
void FillList(std::vector<SoundClipsSO::Clip>& clips, const std::string& name, std::size_t count, float seconds) {
    if (!clips.empty()) return;
    for (std::size_t i = 0; i < count; ++i) clips.push_back(Engine::AudioClip::Create(name + std::to_string(i), seconds));
}

}  // namespace

void SoundClipsSO::FillPlaceholders() {
    FillList(Array_LobbyBGMs, "LobbyBGM", 3, kMusicSeconds);
    FillList(Array_IngameBGMs, "IngameBGM", 3, kMusicSeconds);
    Fill(IntroMusic, "IntroMusic", kMusicSeconds);
    Fill(bgmStageWinSound, "bgmStageWinSound", kMusicSeconds);
    Fill(bgmStageLoseSound, "bgmStageLoseSound", kMusicSeconds);
    // The pairs hold addresses because the loop works on copies of them; writing through the
    // pointer still reaches the member itself. The first entry spells out std::pair so that the
    // element type can be deduced for the rest.
    for (auto [clip, name] : {std::pair{&LogoSound, "LogoSound"},
                              {&ClickButtonSound, "ClickButtonSound"},
                              {&BackButtonSound, "BackButtonSound"},
                              {&OptionButtonSound, "OptionButtonSound"},
                              {&RaceButtonSound, "RaceButtonSound"},
                              {&EquipButtonSound, "EquipButtonSound"},
                              {&QuestionMessageSound, "QuestionMessageSound"},
                              {&MessageSound, "MessageSound"},
                              {&CancelMessageSound, "CancelMessageSound"},
                              {&ShopCashRewardSound, "ShopCashRewardSound"},
                              {&CardRewardSound, "CardRewardSound"},
                              {&RewardSound, "RewardSound"},
                              {&ShowBoxSound, "ShowBoxSound"},
                              {&EquipCarSound, "EquipCarSound"},
                              {&PaintCarSound, "PaintCarSound"},
                              {&RepairCarSound, "RepairCarSound"},
                              {&OpenBoxSound, "OpenBoxSound"},
                              {&FlyBoxSound, "FlyBoxSound"},
                              {&sfxStageWinSound, "sfxStageWinSound"},
                              {&sfxStageLoseSound, "sfxStageLoseSound"},
                              {&ScoreSound, "ScoreSound"},
                              {&FinishLineSound, "FinishLineSound"},
                              {&SkillRewardSound, "SkillRewardSound"},
                              {&NitroSound, "NitroSound"},
                              {&WinSound, "WinSound"},
                              {&LoseSound, "LoseSound"},
                              {&IntroSound, "IntroSound"}})
        Fill(*clip, name, kEffectSeconds);
    // The counts cover the indices RacingSoundManager asks for: 0 to 4 for stars and 0 to 2 for
    // nitro. With a smaller count, the last of those calls would only log an error.
    FillList(StarSounds, "StarSound", 5, kEffectSeconds);
    FillList(ActiveNitroSounds, "ActiveNitroSound", 3, kEffectSeconds);
}

}  // namespace Vexor::Drivora
