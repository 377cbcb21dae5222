#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int channels, int frequency) {
    const float length = std::isfinite(lengthSeconds) ? std::max(0.0f, lengthSeconds) : 0.0f;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), length, std::max(1, channels), std::max(1, frequency)));
}

long long AudioClip::Samples() const { return std::llround(static_cast<double>(length) * frequency); }

}  // namespace Engine
