#pragma once
// The sound facade: one music source and one effect source, routed through an audio mixer,
// with volumes and switches kept in the preference store.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/audio/Audio.h"
#include "engine/time/Routine.h"

namespace Vexor::Utilities {

/// The one sound manager, kept across scene loads. Music plays from a list (a random clip
/// follows each one that ends) or as a single clip; effects overlap on their own source.
/// Fades count unscaled time, so they run while the game is paused.
class SoundManager : public ::Singleton<SoundManager> {
public:
    /// Preference keys: music volume (float, default 1), effect volume (float, default 1),
    /// music switch and effect switch (integers, default 1; 0 means off).
    static inline const std::string BGMSoundKey = "BGM_Key";
    static inline const std::string MusicSoundKey = "Sound_Key";
    static inline const std::string BGMMuteKey = "BGM_Mute_Key";
    static inline const std::string MusicMuteKey = "Music_Mute_Key";

    /// Mixer names: the music and effect groups, and the exposed effect volume and in-race
    /// effect volume (dB).
    static inline const std::string BGMGroup = "BGM";
    static inline const std::string EffectGroup = "Effect";
    static inline const std::string EffectVolumeParameter = "EffectVolume";
    static inline const std::string InGameVolumeParameter = "VolumeInGame";
    /// The decibel value of silence.
    static constexpr float MinDecibel = -144.0f;

    /// The mixer the sources play into; set while the scene is authored (before the object
    /// wakes). When none is set a default one is made: Master/BGM, Master/Effect with
    /// "EffectVolume", Master/Effect/InGame with "VolumeInGame" (in-race sounds play into it),
    /// and the reverb parameters.
    std::shared_ptr<Engine::AudioMixer> mixer;

    /// A mixer with the groups and parameters the manager relies on, and the thirteen reverb
    /// parameters of the reverb consumer at the values of no reverb.
    static std::shared_ptr<Engine::AudioMixer> CreateDefaultMixer();

    /// The music source, added to the manager's object on first use.
    Engine::AudioSource& BGM();
    /// The effect source, added to the manager's object on first use.
    Engine::AudioSource& Effect();

    /// Makes `clips` the music list and plays a random clip of it, no fade.
    static void PlayBGMs(std::vector<std::shared_ptr<Engine::AudioClip>> clips);
    /// Plays one clip as music, optionally fading in over `fadeDuration` seconds.
    static void PlayBGM(std::shared_ptr<Engine::AudioClip> clip, bool fadein, float fadeDuration);
    /// Stops the music, optionally after a fade-out.
    static void StopBGM(bool fadeout, float fadeDuration);
    /// Pauses the music, optionally after a fade-out.
    static void PauseBGM(bool fadeout, float fadeDuration);
    /// Resumes the music with the saved volume and switch.
    static void UnPauseBGM();
    /// Plays a random clip of the music list, when there is one.
    static void ChangeBGM();

    /// Saves and applies the music volume (0 to 1).
    static void SetBGMVolume(float value);
    /// The saved music volume.
    static float GetBGMVolume();
    /// Saves and applies the music switch.
    static void MuteBGM(bool mute);
    /// True when the music switch is off.
    static bool IsBGMMute();

    /// Plays a clip once on the effect source, on top of what plays there.
    static void PlayEffect(const std::shared_ptr<Engine::AudioClip>& clip);
    /// Stops everything playing on the effect source.
    static void StopEffect();
    /// Saves the effect volume (0 to 1) and applies it to "EffectVolume".
    static void SetEffectVolume(float value);
    /// The saved effect volume.
    static float GetEffectVolume();
    /// True when the effect switch is off.
    static bool IsEffectMute();

    /// Plain preference writes and reads (volumes default to 1, switches to 1).
    static void SaveSoundVolume(const std::string& key, float value);
    static void SaveSoundMute(const std::string& key, int value);
    static float GetVolume(const std::string& key);
    static int GetMute(const std::string& key);

    /// Silences (-144 dB) or restores (0 dB) the in-race effects.
    void SetMuteIngameEffect(bool mute);
    /// Fades the music source to the saved volume, or to 0.
    void FadeInBGM(float duration, std::function<void()> callback = {});
    void FadeOutBGM(float duration, std::function<void()> callback = {});
    /// Fades any source from 0 to `toVolume`, or from its volume to 0, over `duration` seconds
    /// of unscaled time; the callback runs at the end (not when the source goes missing).
    void FadeInSound(Engine::AudioSource* audio, float toVolume, float duration, std::function<void()> callback = {});
    void FadeOutSound(Engine::AudioSource* audio, float duration, std::function<void()> callback = {});

    /// -144 at 0 (and below), else 20 × log10(linear).
    static float LinearToDecibel(float linear);
    /// 10^(dB / 20), 0 when that is below 0.001.
    static float DecibelToLinear(float dB);

    void Awake() override;
    void Update() override;

private:
    Engine::AudioMixer& Mixer();
    Engine::AudioSource& Source(Engine::Ref<Engine::AudioSource>& source, const std::string& group);
    void ApplyEffectVolume(float value);
    void StartFade(Engine::AudioSource* audio, float from, float to, float duration, std::function<void()> callback);
    static Engine::Routine Fade(Engine::Ref<Engine::AudioSource> audio, float from, float to, float duration,
                                std::function<void()> callback);

    Engine::Ref<Engine::AudioSource> _BGMAudio;
    Engine::Ref<Engine::AudioSource> _EffectAudio;
    std::vector<std::shared_ptr<Engine::AudioClip>> bgmClips;
    bool isPlayingBGM = false;
    Engine::RoutineHandle fadingCoroutine;
    /// "VolumeInGame" of `inGameVolumeOf`, found once: the race sets it every frame. The mixer is
    /// held so that a mixer set later cannot take its place at the same address.
    std::shared_ptr<Engine::AudioMixer> inGameVolumeOf;
    Engine::AudioMixer::ParameterHandle inGameVolume;
};

}  // namespace Vexor::Utilities
