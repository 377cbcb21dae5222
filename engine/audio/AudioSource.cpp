/*
 * Simulates playback without sound. Play, PlayDelayed and PlayOneShot set up three independent
 * things: the clip's position, a countdown to its start, and a list of one-shots with the time
 * each has left. Update moves them on by unscaled time and drops what has ended. A change that can
 * start, stop or hold any of them has to be followed by Settle, which decides whether Update may
 * be skipped; without it a source could stay idle with something to play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// Setters pass the current value as the fallback, so NaN or infinity leaves the setting as it was.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

// Position, delay, playing, paused and the one-shots are left out and so start at their defaults.
// A new setting has to be added to this list by hand, or copies silently lose it.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      volume(other.volume),
      pitch(other.pitch),
      mute(other.mute),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      clip(other.clip),
      output(other.output),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      dopplerLevel(other.dopplerLevel),
      rolloffMode(other.rolloffMode),
      customRolloff(other.customRolloff) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    if (value == clip) return;
    playing = false;
    paused = false;
    startDelay = -1.0f;
    position = 0.0f;
    clip = std::move(value);
    Settle();
}

void AudioSource::Play() {
    paused = false;
    startDelay = -1.0f;
    if (!clip) {
        playing = false;
        Settle();
        return;
    }
    playing = true;
    // Backward playback starts at the end; from 0 the first step would already leave the clip.
    position = pitch < 0.0f ? clip->Length() : 0.0f;
    Settle();
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip) return;
    playing = false;
    paused = false;
    // Even a delay of 0 waits for Update, since the start comes when the countdown falls below 0.
    startDelay = std::max(0.0f, Finite(seconds, 0.0f));
    Settle();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot on {0} was given no clip", Name());
        return;
    }
    // The time left is fixed with the pitch of this moment: 3 s at pitch -1.5 last 2 s, and later
    // pitch changes don't alter it. Pitch 0 would divide by zero, so the plain length is used.
    // This has to be worked out before the move below empties `oneShot`.
    const float speed = std::fabs(pitch);
    const float remaining = speed > 0.0f ? oneShot->Length() / speed : oneShot->Length();
    oneShots.push_back({std::move(oneShot), std::max(0.0f, Finite(volumeScale, 1.0f)), remaining});
    Settle();
}

void AudioSource::StopPlayback() {
    playing = false;
    paused = false;
    startDelay = -1.0f;
    position = 0.0f;
    oneShots.clear();
    Settle();
}

void AudioSource::Pause() {
    paused = true;
    Settle();
}

void AudioSource::UnPause() {
    paused = false;
    Settle();
}

bool AudioSource::IsPlaying() const { return !paused && (playing || startDelay >= 0.0f || !oneShots.empty()); }

void AudioSource::SetTime(float seconds) { position = clip ? Mathf::Clamp(Finite(seconds, 0.0f), 0.0f, clip->Length()) : 0.0f; }

void AudioSource::SetSpatialBlend(float value) { spatialBlend = Mathf::Clamp01(Finite(value, spatialBlend)); }

void AudioSource::SetMinDistance(float metres) {
    minDistance = std::max(0.0f, Finite(metres, minDistance));
    maxDistance = std::max(maxDistance, minDistance);
}

void AudioSource::SetMaxDistance(float metres) { maxDistance = std::max(minDistance, Finite(metres, maxDistance)); }

void AudioSource::SetDopplerLevel(float value) { dopplerLevel = std::clamp(Finite(value, dopplerLevel), 0.0f, 5.0f); }

void AudioSource::SetCustomRolloff(AnimationCurve curve) {
    customRolloff = std::move(curve);
    rolloffMode = AudioRolloffMode::Custom;
}

float AudioSource::RolloffAt(float metres) const {
    const float d = std::max(0.0f, Finite(metres, 0.0f));
    float factor = 1.0f;
    switch (rolloffMode) {
        case AudioRolloffMode::Logarithmic:
            // With 1 m and 500 m, 4 m gives 0.25 and anything past 500 m stays at 0.002. The tiny
            // floors prevent 0 / 0 when the minimum is 0. std::clamp needs its bounds in order,
            // which the distance setters ensure.
            factor = minDistance / std::clamp(d, std::max(minDistance, 1e-6f), std::max(maxDistance, 1e-6f));
            break;
        case AudioRolloffMode::Linear:
            // With 1 m and 5 m, 2 m gives 0.75. Equal distances would divide by zero, so they make
            // a hard step instead.
            factor = maxDistance > minDistance
                         ? 1.0f - (std::clamp(d, minDistance, maxDistance) - minDistance) / (maxDistance - minDistance)
                         : (d <= minDistance ? 1.0f : 0.0f);
            break;
        case AudioRolloffMode::Custom:
            if (customRolloff.Length() > 0) factor = customRolloff.Evaluate(maxDistance > 0.0f ? std::min(d / maxDistance, 1.0f) : 1.0f);
            break;
    }
    factor = std::clamp(std::isfinite(factor) ? factor : 0.0f, 0.0f, 1.0f);
    // Blends from 1 towards the factor: 0.25 at a spatial blend of 0.5 gives 0.625.
    return 1.0f + (factor - 1.0f) * spatialBlend;
}

float AudioSource::AudibleVolume() const {
    if (mute) return 0.0f;
    return volume * (output ? output->Gain() : 1.0f) * AudioListener::Volume();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (paused) {
        Settle();
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    if (startDelay >= 0.0f) {
        startDelay -= dt;
        // Play clears the countdown, and the clip then advances by this same frame's whole `dt`
        // below.
        if (startDelay < 0.0f) Play();
    }
    for (OneShot& s : oneShots) s.remaining -= dt;
    std::erase_if(oneShots, [](const OneShot& s) { return s.remaining <= 0.0f; });
    if (!playing || !clip) {
        Settle();
        return;
    }
    const float length = clip->Length();
    position += dt * pitch;
    // No Settle is needed here: a clip still playing keeps the source from going idle, even if its
    // last one-shot just ended.
    if (position >= 0.0f && position < length) return;
    if (loop && length > 0.0f) {
        position = Mathf::Repeat(position, length);
        // Rounding can leave a wrapped position at the length itself, which lies outside the clip.
        if (position >= length) position = 0.0f;
    } else {
        playing = false;
        position = 0.0f;
        Settle();
    }
}

}  // namespace Engine
