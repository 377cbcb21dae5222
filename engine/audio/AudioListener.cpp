#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {
namespace {
float listenerVolume = 1.0f;
}

float AudioListener::Volume() { return listenerVolume; }

void AudioListener::SetVolume(float value) {
    if (std::isfinite(value)) listenerVolume = Mathf::Clamp01(value);
}

}  // namespace Engine
