/*
 * Plays music on one audio source and effects on another, each added to the manager's object when
 * first asked for and routed to a mixer group by name. The static calls go through Instance(), so
 * the manager must exist before playback or volume is changed. Music volume is set on the source
 * itself, while effect volume is a mixer parameter in decibels. isPlayingBGM ties the calls to
 * Update: while it is true, a source that has fallen silent gets another random clip from the
 * list. Fades run as routines over later frames, and fadingCoroutine holds the latest one.
 */
#include "core/sound/SoundManager.h"

#include <cmath>

#include "core/base/RandomHelper.h"
#include "core/sound/AudioReverb.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"

namespace Vexor::Utilities {

std::shared_ptr<Engine::AudioMixer> SoundManager::CreateDefaultMixer() {
    std::shared_ptr<Engine::AudioMixer> created = Engine::AudioMixer::Create("SoundMixer");
    created->AddGroup(BGMGroup);
    const std::shared_ptr<Engine::AudioMixerGroup> effect = created->AddGroup(EffectGroup);
    // Made as a child of the effect group, so a change to the effect volume also reaches the
    // in-race sounds, while their own parameter leaves the other effects alone.
    const std::shared_ptr<Engine::AudioMixerGroup> inGame = created->AddGroup("InGame", effect);
    created->ExposeParameter(EffectVolumeParameter, 0.0f, effect);
    created->ExposeParameter(InGameVolumeParameter, 0.0f, inGame);
    // The reverb that reverb areas blend over: no reverb of its own.
    Engine::AudioReverbZone off;
    off.SetReverbPreset(Engine::AudioReverbPreset::Off);
    const AudioReverbData values(off);
    // p.field is a pointer to a member, so one loop reads each reverb value out of `values` and
    // exposes it under the parameter's own name.
    for (const AudioReverbData::Parameter& p : AudioReverbData::kParameters) created->ExposeParameter(std::string(p.name), values.*p.field);
    return created;
}

Engine::AudioMixer& SoundManager::Mixer() {
    // A mixer assigned beforehand is kept. Awake asks for the music source, which comes through
    // here, so a mixer has to be assigned before then to be the one that source plays into.
    if (!mixer) mixer = CreateDefaultMixer();
    return *mixer;
}

// Returns the source held in the given field, creating it when the field is empty. Both sources
// share this path and differ only in field and group name.
Engine::AudioSource& SoundManager::Source(Engine::Ref<Engine::AudioSource>& source, const std::string& group) {
    if (!source) {
        Engine::AudioSource& added = GetGameObject().AddComponent<Engine::AudioSource>();
        added.SetPlayOnAwake(false);
        const auto groups = Mixer().FindMatchingGroups(group);
        // Without a matching group the source is still created but has no output group, which is
        // the case ApplyEffectVolume warns about.
        if (!groups.empty()) added.SetOutputAudioMixerGroup(groups.front());
        source = Engine::Ref<Engine::AudioSource>(added);
    }
    return *source;
}

Engine::AudioSource& SoundManager::BGM() { return Source(_BGMAudio, BGMGroup); }

Engine::AudioSource& SoundManager::Effect() { return Source(_EffectAudio, EffectGroup); }

void SoundManager::Awake() {
    ::Singleton<SoundManager>::Awake();
    if (Instance() != this) return;  // a second copy, removed at the end of the frame
    GetGameObject().SetParent(nullptr);
    Engine::Scenes::KeepAcrossLoads(GetGameObject());
    BGM().SetVolume(GetVolume(BGMSoundKey));
    // The stored switch is 1 for on and 0 for off, the reverse of a mute flag, hence the
    // comparison with 0.
    BGM().SetMute(GetMute(BGMMuteKey) == 0);
    ApplyEffectVolume(GetVolume(MusicSoundKey));
}

void SoundManager::Update() {
    // The flag separates a clip that has ended from music that was stopped or paused on purpose;
    // without it, Update would start a new clip right after StopBGM.
    if (isPlayingBGM && !BGM().IsPlaying()) ChangeBGM();
}

void SoundManager::ApplyEffectVolume(float value) {
    const auto& group = Effect().OutputAudioMixerGroup();
    if (!group) {
        Engine::Log::Warning("[Sound] the effect source plays into no mixer group; its volume is not applied");
        return;
    }
    // Goes through the mixer of the group the source really plays into. A volume of 1 gives 0 dB
    // and 0.5 gives about -6 dB.
    group->Mixer().SetFloat(EffectVolumeParameter, LinearToDecibel(value));
}

void SoundManager::PlayBGMs(std::vector<std::shared_ptr<Engine::AudioClip>> clips) {
    SoundManager* self = Instance();
    self->bgmClips = std::move(clips);
    // When the list yields no clip, nothing is started and whatever is playing carries on.
    if (auto clip = Vexor::Lib::Helper::RandomHelper::RandomInCollection(self->bgmClips)) PlayBGM(*clip, false, 1.0f);
}

// Leaves bgmClips as it is, so when a single clip ends, Update goes on with a random clip from the
// last list given to PlayBGMs.
void SoundManager::PlayBGM(std::shared_ptr<Engine::AudioClip> clip, bool fadein, float fadeDuration) {
    SoundManager* self = Instance();
    self->isPlayingBGM = true;
    Engine::AudioSource& music = self->BGM();
    music.SetClip(std::move(clip));
    music.Play();
    // An earlier fade-out leaves the source at volume 0, so the saved volume and switch are
    // applied again.
    music.SetVolume(GetVolume(BGMSoundKey));
    music.SetMute(GetMute(BGMMuteKey) == 0);
    if (fadein) self->FadeInSound(&music, GetVolume(BGMSoundKey), fadeDuration);
}

// Swaps only the clip; volume, mute and isPlayingBGM stay as they were.
void SoundManager::ChangeBGM() {
    SoundManager* self = Instance();
    if (auto clip = Vexor::Lib::Helper::RandomHelper::RandomInCollection(self->bgmClips)) {
        Engine::AudioSource& music = self->BGM();
        music.SetClip(*clip);
        music.Play();
    }
}

void SoundManager::StopBGM(bool fadeout, float fadeDuration) {
    SoundManager* self = Instance();
    // Ends a running fade first, so that it cannot go on changing the volume of music being
    // stopped.
    self->fadingCoroutine.Stop();
    // Cleared before the fade begins, so Update does not pick a new clip if the current one ends
    // during it.
    self->isPlayingBGM = false;
    if (!fadeout) {
        self->BGM().Stop();
        return;
    }
    // The callback runs frames later, so it holds a Ref and checks it instead of relying on a raw
    // pointer to the manager.
    self->FadeOutSound(&self->BGM(), fadeDuration, [self = Engine::Ref<SoundManager>(self)] {
        if (self) self->BGM().Stop();
    });
}

void SoundManager::PauseBGM(bool fadeout, float fadeDuration) {
    SoundManager* self = Instance();
    self->isPlayingBGM = false;
    if (!fadeout) {
        self->BGM().Pause();
        return;
    }
    self->FadeOutSound(&self->BGM(), fadeDuration, [self = Engine::Ref<SoundManager>(self)] {
        if (self) self->BGM().Pause();
    });
}

void SoundManager::UnPauseBGM() {
    SoundManager* self = Instance();
    // A fade-out begun by PauseBGM may still be running; left alone, it would keep lowering the
    // volume and then pause the music again.
    self->fadingCoroutine.Stop();
    self->isPlayingBGM = true;
    Engine::AudioSource& music = self->BGM();
    music.SetVolume(GetVolume(BGMSoundKey));
    music.SetMute(GetMute(BGMMuteKey) == 0);
    music.UnPause();
}

void SoundManager::SetBGMVolume(float value) {
    SaveSoundVolume(BGMSoundKey, value);
    Instance()->BGM().SetVolume(value);
}

float SoundManager::GetBGMVolume() { return GetVolume(BGMSoundKey); }

void SoundManager::MuteBGM(bool mute) {
    // Stored inverted: muting writes 0 and unmuting writes 1, which is how Awake and IsBGMMute
    // read it.
    SaveSoundMute(BGMMuteKey, mute ? 0 : 1);
    Engine::AudioSource& music = Instance()->BGM();
    music.SetVolume(mute ? 0.0f : GetVolume(BGMSoundKey));
    // The source may have been muted at start-up from the saved switch; turning music on must undo that.
    music.SetMute(mute);
}

bool SoundManager::IsBGMMute() { return GetMute(BGMMuteKey) == 0; }

void SoundManager::PlayEffect(const std::shared_ptr<Engine::AudioClip>& clip) { Instance()->Effect().PlayOneShot(clip); }

void SoundManager::StopEffect() { Instance()->Effect().Stop(); }

void SoundManager::SetEffectVolume(float value) {
    SaveSoundVolume(MusicSoundKey, value);
    Instance()->ApplyEffectVolume(value);
}

float SoundManager::GetEffectVolume() { return GetVolume(MusicSoundKey); }

bool SoundManager::IsEffectMute() { return GetMute(MusicMuteKey) == 0; }

void SoundManager::SaveSoundVolume(const std::string& key, float value) { Engine::Preferences::SetFloat(key, value); }

void SoundManager::SaveSoundMute(const std::string& key, int value) { Engine::Preferences::SetInt(key, value); }

// A key that was never written reads as 1, so a first start plays at full volume, and GetMute
// likewise reports its switches as on.
float SoundManager::GetVolume(const std::string& key) { return Engine::Preferences::GetFloat(key, 1.0f); }

int SoundManager::GetMute(const std::string& key) { return Engine::Preferences::GetInt(key, 1); }

void SoundManager::SetMuteIngameEffect(bool mute) {
    Engine::AudioMixer& target = Mixer();
    const float value = mute ? MinDecibel : 0.0f;
    // The handle belongs to one mixer, so it is looked up again when the mixer has been replaced
    // or when no handle was found before.
    if (!inGameVolume || inGameVolumeOf != mixer) {
        inGameVolumeOf = mixer;
        inGameVolume = target.FindParameter(InGameVolumeParameter);
    }
    // A mixer that does not expose it gets the warning of a write by name.
    if (inGameVolume)
        Engine::AudioMixer::SetFloat(inGameVolume, value);
    else
        target.SetFloat(InGameVolumeParameter, value);
}

void SoundManager::FadeInBGM(float duration, std::function<void()> callback) {
    FadeInSound(&BGM(), GetVolume(BGMSoundKey), duration, std::move(callback));
}

// Changes only the volume: the source keeps playing at 0 and Update keeps supplying clips unless
// the callback stops the music.
void SoundManager::FadeOutBGM(float duration, std::function<void()> callback) { FadeOutSound(&BGM(), duration, std::move(callback)); }

void SoundManager::FadeInSound(Engine::AudioSource* audio, float toVolume, float duration, std::function<void()> callback) {
    StartFade(audio, 0.0f, toVolume, duration, std::move(callback));
}

void SoundManager::FadeOutSound(Engine::AudioSource* audio, float duration, std::function<void()> callback) {
    // A null source gives a start volume of 0 here, and Fade then ends at once without running the
    // callback.
    StartFade(audio, audio ? audio->Volume() : 0.0f, 0.0f, duration, std::move(callback));
}

void SoundManager::StartFade(Engine::AudioSource* audio, float from, float to, float duration, std::function<void()> callback) {
    fadingCoroutine = StartRoutine(Fade(Engine::Ref<Engine::AudioSource>(audio), from, to, duration, std::move(callback)));
}

// The arguments are taken by value because the routine outlives the call that started it.
Engine::Routine SoundManager::Fade(Engine::Ref<Engine::AudioSource> audio, float from, float to, float duration,
                                   std::function<void()> callback) {
    if (!audio) co_return;
    float t = 0.0f;
    // With a duration of 0 or less the loop is skipped, so the end volume and the callback come
    // without waiting a frame. With a duration of 1 s and frames of 0.4 s, t runs 0.4, 0.8, 1.2,
    // and the last step overshoots.
    while (t < duration) {
        t += Engine::Time::UnscaledDeltaTime();
        audio->SetVolume(Engine::Mathf::Lerp(from, to, t / duration));
        co_await Engine::NextFrame();
        if (!audio) co_return;
    }
    // Sets the exact end value, whatever the last step of the loop came to.
    audio->SetVolume(to);
    if (callback) callback();
}

float SoundManager::LinearToDecibel(float linear) {
    // Not-a-number and negative volumes count as silence rather than poisoning the mixer.
    if (!(linear > 0.0f)) return MinDecibel;
    return 20.0f * std::log10(linear);
}

// The cut-off of 0.001 equals -60 dB, so MinDecibel comes back as exactly 0, while -20 dB gives
// 0.1.
float SoundManager::DecibelToLinear(float dB) {
    const float linear = std::pow(10.0f, dB / 20.0f);
    return linear < 0.001f ? 0.0f : linear;
}

}  // namespace Vexor::Utilities
