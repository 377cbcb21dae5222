/*
 * Setters that keep a reverb zone consistent: the maximum distance never drops below the minimum,
 * and a preset number outside the table is stored as Off.
 */
#include "engine/audio/AudioReverbZone.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioReverbValues ReverbPresetValues(AudioReverbPreset preset) {
    const int index = static_cast<int>(preset);
    return index >= 0 && index < kAudioReverbPresetCount ? kAudioReverbPresets[static_cast<std::size_t>(index)] : kAudioReverbPresets[0];
}

void AudioReverbZone::SetMinDistance(float value) {
    // NaN compares false with everything, so std::max would hand it back and it would be stored.
    if (std::isnan(value)) return;
    minDistance = std::max(value, 0.0f);
    // From 10 and 15, a minimum of 20 gives 20 and 20.
    maxDistance = std::max(maxDistance, minDistance);
}

void AudioReverbZone::SetMaxDistance(float value) {
    if (std::isnan(value)) return;
    maxDistance = std::max(value, minDistance);
}

void AudioReverbZone::SetReverbPreset(AudioReverbPreset value) {
    const int index = static_cast<int>(value);
    if (index < 0 || index >= kAudioReverbPresetCount) value = AudioReverbPreset::Off;
    preset = value;
    if (value != AudioReverbPreset::User) values = ReverbPresetValues(value);
}

void AudioReverbZone::SetValues(const AudioReverbValues& value) {
    values = value;
    preset = AudioReverbPreset::User;
}

}  // namespace Engine
