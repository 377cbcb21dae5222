#pragma once
// Sound data as the engine knows it without sound output: its name and shape.
#include <memory>
#include <string>

namespace Engine {

/// A sound asset: name, length, channels and sample rate. Shared by the sources that play it.
class AudioClip {
public:
    /// A clip of `lengthSeconds` (negative or not finite: 0) with `channels` and `frequency` (Hz).
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int channels = 2, int frequency = 44100);

    const std::string& Name() const { return name; }
    /// Length (s).
    float Length() const { return length; }
    int Channels() const { return channels; }
    /// Sample rate (Hz).
    int Frequency() const { return frequency; }
    /// Length in samples per channel.
    long long Samples() const;

private:
    AudioClip(std::string name, float length, int channels, int frequency)
        : name(std::move(name)), length(length), channels(channels), frequency(frequency) {}
    std::string name;
    float length;
    int channels;
    int frequency;
};

}  // namespace Engine
