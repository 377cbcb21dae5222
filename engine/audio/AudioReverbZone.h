#pragma once
// Reverb zones: a sphere around an object inside which sounds take on an environment's reverb,
// chosen by a named preset or given value by value.
#include <array>

#include "engine/objects/Component.h"

namespace Engine {

/// The named reverb environments, numbered in this order.
enum class AudioReverbPreset {
    Off = 0,
    Generic,
    PaddedCell,
    Room,
    Bathroom,
    Livingroom,
    Stoneroom,
    Auditorium,
    Concerthall,
    Cave,
    Arena,
    Hangar,
    CarpetedHallway,
    Hallway,
    StoneCorridor,
    Alley,
    Forest,
    City,
    Mountains,
    Quarry,
    Plain,
    ParkingLot,
    SewerPipe,
    Underwater,
    Drugged,
    Dizzy,
    Psychotic,
    User = 27,
};

/// Number of presets, User included.
inline constexpr int kAudioReverbPresetCount = 28;

/// The thirteen values of one reverb environment.
struct AudioReverbValues {
    /// Level of the whole room effect (mB, -10000 to 0).
    float room = -1000.0f;
    /// Room effect level at high frequencies, relative to `room` (mB, -10000 to 0).
    float roomHF = -100.0f;
    /// Room effect level at low frequencies, relative to `room` (mB, -10000 to 0).
    float roomLF = 0.0f;
    /// Reverberation decay time at middle frequencies (s, 0.1 to 20).
    float decayTime = 1.49f;
    /// High-frequency to middle-frequency decay time ratio (0.1 to 2).
    float decayHFRatio = 0.83f;
    /// Level of the early reflections, relative to `room` (mB, -10000 to 1000).
    float reflections = -2602.0f;
    /// Delay of the first reflection after the direct sound (s, 0 to 0.3).
    float reflectionsDelay = 0.007f;
    /// Level of the late reverberation, relative to `room` (mB, -10000 to 2000).
    float reverb = 200.0f;
    /// Delay of the late reverberation after the first reflection (s, 0 to 0.1).
    float reverbDelay = 0.011f;
    /// Frequency the high-frequency values refer to (Hz, 1000 to 20000).
    float hfReference = 5000.0f;
    /// Frequency the low-frequency values refer to (Hz, 20 to 1000).
    float lfReference = 250.0f;
    /// Echo density of the late reverberation (%, 0 to 100).
    float diffusion = 100.0f;
    /// Modal density of the late reverberation (%, 0 to 100).
    float density = 100.0f;

    bool operator==(const AudioReverbValues&) const = default;
};

/// The values of every preset, indexed by its number. Columns, with their units: room (mB),
/// roomHF (mB), roomLF (mB), decayTime (s), decayHFRatio, reflections (mB), reflectionsDelay (s),
/// reverb (mB), reverbDelay (s), hfReference (Hz), lfReference (Hz), diffusion (%), density (%).
inline constexpr std::array<AudioReverbValues, kAudioReverbPresetCount> kAudioReverbPresets = {{
    // One row per preset, in number order, columns as above.
    {-10000.0f, -10000.0f, 0.0f, 1.00f, 1.00f, -2602.0f, 0.007f, 200.0f, 0.011f, 5000.0f, 250.0f, 100.0f, 100.0f},  // Off
    {-1000.0f, -100.0f, 0.0f, 1.49f, 0.83f, -2602.0f, 0.007f, 200.0f, 0.011f, 5000.0f, 250.0f, 100.0f, 100.0f},     // Generic
    {-1000.0f, -6000.0f, 0.0f, 0.17f, 0.10f, -1204.0f, 0.001f, 207.0f, 0.002f, 5000.0f, 250.0f, 100.0f, 100.0f},    // PaddedCell
    {-1000.0f, -454.0f, 0.0f, 0.40f, 0.83f, -1646.0f, 0.002f, 53.0f, 0.003f, 5000.0f, 250.0f, 100.0f, 100.0f},      // Room
    {-1000.0f, -1200.0f, 0.0f, 1.49f, 0.54f, -370.0f, 0.007f, 1030.0f, 0.011f, 5000.0f, 250.0f, 100.0f, 60.0f},     // Bathroom
    {-1000.0f, -6000.0f, 0.0f, 0.50f, 0.10f, -1376.0f, 0.003f, -1104.0f, 0.004f, 5000.0f, 250.0f, 100.0f, 100.0f},  // Livingroom
    {-1000.0f, -300.0f, 0.0f, 2.31f, 0.64f, -711.0f, 0.012f, 83.0f, 0.017f, 5000.0f, 250.0f, 100.0f, 100.0f},       // Stoneroom
    {-1000.0f, -476.0f, 0.0f, 4.32f, 0.59f, -789.0f, 0.020f, -289.0f, 0.030f, 5000.0f, 250.0f, 100.0f, 100.0f},     // Auditorium
    {-1000.0f, -500.0f, 0.0f, 3.92f, 0.70f, -1230.0f, 0.020f, -2.0f, 0.029f, 5000.0f, 250.0f, 100.0f, 100.0f},      // Concerthall
    {-1000.0f, 0.0f, 0.0f, 2.91f, 1.30f, -602.0f, 0.015f, -302.0f, 0.022f, 5000.0f, 250.0f, 100.0f, 100.0f},        // Cave
    {-1000.0f, -698.0f, 0.0f, 7.24f, 0.33f, -1166.0f, 0.020f, 16.0f, 0.030f, 5000.0f, 250.0f, 100.0f, 100.0f},      // Arena
    {-1000.0f, -1000.0f, 0.0f, 10.05f, 0.23f, -602.0f, 0.020f, 198.0f, 0.030f, 5000.0f, 250.0f, 100.0f, 100.0f},    // Hangar
    {-1000.0f, -4000.0f, 0.0f, 0.30f, 0.10f, -1831.0f, 0.002f, -1630.0f, 0.030f, 5000.0f, 250.0f, 100.0f, 100.0f},  // CarpetedHallway
    {-1000.0f, -300.0f, 0.0f, 1.49f, 0.59f, -1219.0f, 0.007f, 441.0f, 0.011f, 5000.0f, 250.0f, 100.0f, 100.0f},     // Hallway
    {-1000.0f, -237.0f, 0.0f, 2.70f, 0.79f, -1214.0f, 0.013f, 395.0f, 0.020f, 5000.0f, 250.0f, 100.0f, 100.0f},     // StoneCorridor
    {-1000.0f, -270.0f, 0.0f, 1.49f, 0.86f, -1204.0f, 0.007f, -4.0f, 0.011f, 5000.0f, 250.0f, 100.0f, 100.0f},      // Alley
    {-1000.0f, -3300.0f, 0.0f, 1.49f, 0.54f, -2560.0f, 0.162f, -229.0f, 0.088f, 5000.0f, 250.0f, 79.0f, 100.0f},    // Forest
    {-1000.0f, -800.0f, 0.0f, 1.49f, 0.67f, -2273.0f, 0.007f, -1691.0f, 0.011f, 5000.0f, 250.0f, 50.0f, 100.0f},    // City
    {-1000.0f, -2500.0f, 0.0f, 1.49f, 0.21f, -2780.0f, 0.300f, -1434.0f, 0.100f, 5000.0f, 250.0f, 27.0f, 100.0f},   // Mountains
    {-1000.0f, -1000.0f, 0.0f, 1.49f, 0.83f, -10000.0f, 0.061f, 500.0f, 0.025f, 5000.0f, 250.0f, 100.0f, 100.0f},   // Quarry
    {-1000.0f, -2000.0f, 0.0f, 1.49f, 0.50f, -2466.0f, 0.179f, -1926.0f, 0.100f, 5000.0f, 250.0f, 21.0f, 100.0f},   // Plain
    {-1000.0f, 0.0f, 0.0f, 1.65f, 1.50f, -1363.0f, 0.008f, -1153.0f, 0.012f, 5000.0f, 250.0f, 100.0f, 100.0f},      // ParkingLot
    {-1000.0f, -1000.0f, 0.0f, 2.81f, 0.14f, 429.0f, 0.014f, 1023.0f, 0.021f, 5000.0f, 250.0f, 80.0f, 60.0f},       // SewerPipe
    {-1000.0f, -4000.0f, 0.0f, 1.49f, 0.10f, -449.0f, 0.007f, 1700.0f, 0.011f, 5000.0f, 250.0f, 100.0f, 100.0f},    // Underwater
    {-1000.0f, 0.0f, 0.0f, 8.39f, 1.39f, -115.0f, 0.002f, 985.0f, 0.030f, 5000.0f, 250.0f, 100.0f, 100.0f},         // Drugged
    {-1000.0f, -400.0f, 0.0f, 17.23f, 0.56f, -1713.0f, 0.020f, -613.0f, 0.030f, 5000.0f, 250.0f, 60.0f, 100.0f},    // Dizzy
    {-1000.0f, -151.0f, 0.0f, 7.56f, 0.91f, -626.0f, 0.020f, 774.0f, 0.030f, 5000.0f, 250.0f, 100.0f, 100.0f},      // Psychotic
    {-1000.0f, -100.0f, 0.0f, 1.49f, 0.83f, -2602.0f, 0.007f, 200.0f, 0.011f, 5000.0f, 250.0f, 100.0f, 100.0f},     // User
}};

/// The values of a preset; an out-of-range number reads as Off.
AudioReverbValues ReverbPresetValues(AudioReverbPreset preset);

/// Gives the sounds heard within `maxDistance` of the object a reverb, fully within `minDistance`.
/// Choosing a preset loads its values; changing a value makes the zone a User zone that keeps them.
/// Nothing is heard in this build: the zone holds what code reads back.
class AudioReverbZone : public Component {
public:
    /// Radius within which the reverb is full (m, at least 0).
    float MinDistance() const { return minDistance; }
    void SetMinDistance(float value);
    /// Radius beyond which there is no reverb (m, at least MinDistance).
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value);

    /// The preset the values come from (Generic by default; User once a value was changed).
    AudioReverbPreset ReverbPreset() const { return preset; }
    /// Loads a preset's values; User keeps the values as they are.
    void SetReverbPreset(AudioReverbPreset value);

    /// The thirteen values now.
    const AudioReverbValues& Values() const { return values; }
    /// Replaces the thirteen values; the zone becomes a User zone.
    void SetValues(const AudioReverbValues& value);

    float Room() const { return values.room; }
    float RoomHF() const { return values.roomHF; }
    float RoomLF() const { return values.roomLF; }
    float DecayTime() const { return values.decayTime; }
    float DecayHFRatio() const { return values.decayHFRatio; }
    float Reflections() const { return values.reflections; }
    float ReflectionsDelay() const { return values.reflectionsDelay; }
    float Reverb() const { return values.reverb; }
    float ReverbDelay() const { return values.reverbDelay; }
    float HFReference() const { return values.hfReference; }
    float LFReference() const { return values.lfReference; }
    float Diffusion() const { return values.diffusion; }
    float Density() const { return values.density; }

private:
    float minDistance = 10.0f;
    float maxDistance = 15.0f;
    AudioReverbPreset preset = AudioReverbPreset::Generic;
    AudioReverbValues values = kAudioReverbPresets[static_cast<int>(AudioReverbPreset::Generic)];
};

}  // namespace Engine
