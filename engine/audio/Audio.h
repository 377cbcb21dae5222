#pragma once
// The audio area: clips, sources, mixers, reverb zones and the listener. Nothing is heard yet; the state
// that game code reads (is-playing, positions, volumes, mixer parameters) behaves as if it were.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
