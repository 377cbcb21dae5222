#pragma once
// Sources: components that play clips. No sound is output; playback state advances with real
// time so that code can rely on what a source reports.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/math/FloatBits.h"
#include "engine/math/Mathf.h"
#include "engine/objects/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace Engine {

/// How a positioned source fades between its minimum and maximum distance.
enum class AudioRolloffMode { Logarithmic, Linear, Custom };

/// Plays one clip (looping or not) plus any number of overlapping one-shots, into a mixer group.
/// Playback counts real time times the pitch, unaffected by the game's time scale; a source
/// that is disabled stops.
class AudioSource : public Component {
public:
    AudioSource() = default;
    /// A copy keeps the settings and clip, not the playback.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// Changes the clip; the one playing stops.
    void SetClip(std::shared_ptr<AudioClip> value);

    /// Plays the clip from the start (nothing without a clip).
    void Play();
    /// Plays the clip from the start after `seconds` of real time.
    void PlayDelayed(float seconds);
    /// Plays `oneShot` once on top of whatever plays, at `volumeScale` of the source's volume.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot; the position goes back to 0. Inline for a source that is
    /// stopped already, which cars stop again every frame their boost is silent.
    void Stop() {
        if (!playing && !paused && startDelay == -1.0f && FloatBits(position) == 0 && oneShots.empty()) {
            Settle();
            return;
        }
        StopPlayback();
    }
    /// Holds the clip and the one-shots where they are.
    void Pause();
    /// Goes on after Pause.
    void UnPause();
    /// The clip, a pending delayed start or a one-shot is sounding (or would be, unmuted).
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }

    /// Position in the clip (s).
    float Time() const { return position; }
    /// Moves within the clip (clamped to its length).
    void SetTime(float seconds);

    /// 0 to 1.
    float Volume() const { return volume; }
    /// Kept in 0..1; a value that is not finite changes nothing. Inline: cars set it every frame.
    void SetVolume(float value) { volume = Mathf::Clamp01(std::isfinite(value) ? value : volume); }
    /// Playback speed, -3 to 3; negative plays backwards.
    float Pitch() const { return pitch; }
    /// Kept in -3..3; a value that is not finite changes nothing.
    void SetPitch(float value) { pitch = Mathf::Clamp(std::isfinite(value) ? value : pitch, -3.0f, 3.0f); }
    bool Mute() const { return mute; }
    void SetMute(bool value) { mute = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    /// Plays the clip when the source becomes enabled and active.
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    /// 0 is flat (2D), 1 fully positioned in space (3D).
    float SpatialBlend() const { return spatialBlend; }
    void SetSpatialBlend(float value);
    /// Distance within which the source is heard at full volume (m).
    float MinDistance() const { return minDistance; }
    void SetMinDistance(float metres);
    /// Distance beyond which it fades no further (m); never below the minimum.
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float metres);

    /// How much the pitch follows the relative speed of source and listener (0 none, up to 5).
    float DopplerLevel() const { return dopplerLevel; }
    void SetDopplerLevel(float value);
    AudioRolloffMode RolloffMode() const { return rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode = mode; }
    /// The custom fade: volume factor over distance / MaxDistance (0 to 1); used in Custom mode.
    const AnimationCurve& CustomRolloff() const { return customRolloff; }
    /// Sets the custom fade and switches to Custom mode.
    void SetCustomRolloff(AnimationCurve curve);
    /// The volume factor at `metres` from the listener under the roll-off mode (1 for a flat source).
    float RolloffAt(float metres) const;

    /// The mixer group it plays into; none plays straight to the listener.
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output = std::move(group); }

    /// What the clip would be heard at: volume, mute, mixer groups and listener together (linear).
    float AudibleVolume() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        float remaining;  // s of real time
    };
    /// Stop's work on a source that is not stopped yet.
    void StopPlayback();
    /// Lets the loop pass over Update while nothing plays, waits or is held.
    void Settle() { SetUpdateIdle(paused || ((!playing || !clip) && startDelay < 0.0f && oneShots.empty())); }

    // What a frame's setters and a stop on a stopped source read comes first, next to the
    // component's own flags: a source read every frame then spans as few cache lines as it can. The
    // clip follows at once: a car's wheel sound reads it and the volume every physics step.
    float volume = 1.0f;
    float pitch = 1.0f;
    float position = 0.0f;     // s into the clip
    float startDelay = -1.0f;  // s until a delayed start; negative when none
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    bool playing = false;
    bool paused = false;
    std::shared_ptr<AudioClip> clip;
    std::vector<OneShot> oneShots;
    std::shared_ptr<AudioMixerGroup> output;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float dopplerLevel = 1.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    AnimationCurve customRolloff;
};

}  // namespace Engine
