/*
 * Compares preset rows, column by column, with values written out by hand, then drives a zone
 * component through preset and distance changes. The fixture gives each test a fresh zone, whose
 * values come from the same table the first test checks. Loading a preset replaces the zone's
 * values with a row; editing a value turns it into a User zone, which holds its own numbers until
 * another preset is loaded.
 */
#include "engine/audio/AudioReverbZone.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

// Tests below rely on presets having fixed row numbers, so the last two enum values are pinned at
// compile time. A preset inserted before them that shifts the numbering stops the build.
static_assert(static_cast<int>(AudioReverbPreset::Psychotic) == 26 && static_cast<int>(AudioReverbPreset::User) == 27);

class ReverbZoneTest : public EngineTest {
protected:
    AudioReverbZone& zone = GameObject::Create("Tunnel").AddComponent<AudioReverbZone>();
};

TEST_F(ReverbZoneTest, PresetRowsHoldTheirEnvironmentsValues) {
    // Columns that hold the same value in all of these rows are left out here and checked as
    // constants in the loop below.
    const struct {
        AudioReverbPreset preset;
        float room, roomHF, decayTime, decayHFRatio, reflections, reflectionsDelay, reverb, reverbDelay, diffusion, density;
    } rows[] = {
        {AudioReverbPreset::Off, -10000, -10000, 1.0f, 1.0f, -2602, 0.007f, 200, 0.011f, 100, 100},
        {AudioReverbPreset::Generic, -1000, -100, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 100, 100},
        {AudioReverbPreset::Bathroom, -1000, -1200, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 100, 60},
        {AudioReverbPreset::Cave, -1000, 0, 2.91f, 1.3f, -602, 0.015f, -302, 0.022f, 100, 100},
        {AudioReverbPreset::Hangar, -1000, -1000, 10.05f, 0.23f, -602, 0.02f, 198, 0.03f, 100, 100},
        {AudioReverbPreset::Forest, -1000, -3300, 1.49f, 0.54f, -2560, 0.162f, -229, 0.088f, 79, 100},
        {AudioReverbPreset::Mountains, -1000, -2500, 1.49f, 0.21f, -2780, 0.3f, -1434, 0.1f, 27, 100},
        {AudioReverbPreset::Quarry, -1000, -1000, 1.49f, 0.83f, -10000, 0.061f, 500, 0.025f, 100, 100},
        {AudioReverbPreset::SewerPipe, -1000, -1000, 2.81f, 0.14f, 429, 0.014f, 1023, 0.021f, 80, 60},
        {AudioReverbPreset::Dizzy, -1000, -400, 17.23f, 0.56f, -1713, 0.02f, -613, 0.03f, 60, 100},
        {AudioReverbPreset::Psychotic, -1000, -151, 7.56f, 0.91f, -626, 0.02f, 774, 0.03f, 100, 100},
    };
    for (const auto& r : rows) {
        const AudioReverbValues v = ReverbPresetValues(r.preset);
        const int n = static_cast<int>(r.preset);
        EXPECT_FLOAT_EQ(v.room, r.room) << n;
        EXPECT_FLOAT_EQ(v.roomHF, r.roomHF) << n;
        EXPECT_FLOAT_EQ(v.roomLF, 0.0f) << n;
        EXPECT_FLOAT_EQ(v.decayTime, r.decayTime) << n;
        EXPECT_FLOAT_EQ(v.decayHFRatio, r.decayHFRatio) << n;
        EXPECT_FLOAT_EQ(v.reflections, r.reflections) << n;
        EXPECT_FLOAT_EQ(v.reflectionsDelay, r.reflectionsDelay) << n;
        EXPECT_FLOAT_EQ(v.reverb, r.reverb) << n;
        EXPECT_FLOAT_EQ(v.reverbDelay, r.reverbDelay) << n;
        EXPECT_FLOAT_EQ(v.hfReference, 5000.0f) << n;
        EXPECT_FLOAT_EQ(v.lfReference, 250.0f) << n;
        EXPECT_FLOAT_EQ(v.diffusion, r.diffusion) << n;
        EXPECT_FLOAT_EQ(v.density, r.density) << n;
    }
    // Every row stays within the ranges its columns allow.
    for (const AudioReverbValues& v : kAudioReverbPresets) {
        EXPECT_TRUE(v.room >= -10000 && v.room <= 0 && v.decayTime >= 0.1f && v.decayTime <= 20 && v.decayHFRatio >= 0.1f &&
                    v.decayHFRatio <= 2 && v.reflectionsDelay <= 0.3f && v.reverbDelay <= 0.1f && v.diffusion <= 100 && v.density <= 100);
    }
    // 40 lies past User at 27 and names no preset, so the lookup has to fall back to row 0 instead
    // of indexing with it.
    EXPECT_EQ(ReverbPresetValues(static_cast<AudioReverbPreset>(40)), kAudioReverbPresets[0]);
}

TEST_F(ReverbZoneTest, APresetLoadsItsRowAndAChangedValueMakesAUserZone) {
    EXPECT_EQ(zone.ReverbPreset(), AudioReverbPreset::Generic);
    EXPECT_EQ(zone.Values(), kAudioReverbPresets[1]);
    zone.SetReverbPreset(AudioReverbPreset::Arena);
    EXPECT_FLOAT_EQ(zone.DecayTime(), 7.24f);
    EXPECT_FLOAT_EQ(zone.Reverb(), 16.0f);

    AudioReverbValues own = zone.Values();
    // One changed value is enough: the others are still Arena's, yet the zone no longer reports
    // Arena.
    own.room = -500.0f;
    zone.SetValues(own);
    EXPECT_EQ(zone.ReverbPreset(), AudioReverbPreset::User);
    zone.SetReverbPreset(AudioReverbPreset::User);
    EXPECT_FLOAT_EQ(zone.Room(), -500.0f) << "User keeps the values";
    zone.SetReverbPreset(AudioReverbPreset::Off);
    EXPECT_FLOAT_EQ(zone.Room(), -10000.0f);
}

TEST_F(ReverbZoneTest, DistancesStayOrdered) {
    EXPECT_FLOAT_EQ(zone.MinDistance(), 10.0f);
    EXPECT_FLOAT_EQ(zone.MaxDistance(), 15.0f);
    // A minimum above the current maximum of 15 pushes the maximum up to 20.
    zone.SetMinDistance(20.0f);
    EXPECT_FLOAT_EQ(zone.MaxDistance(), 20.0f);
    // A maximum below the minimum is raised to it, so 5 becomes 20.
    zone.SetMaxDistance(5.0f);
    EXPECT_FLOAT_EQ(zone.MaxDistance(), 20.0f);
    // The minimum goes first, because a maximum of 0 would otherwise still be raised to 20. The
    // negative value ends as 0, and a maximum equal to the minimum is allowed.
    zone.SetMinDistance(-1.0f);
    zone.SetMaxDistance(0.0f);
    EXPECT_FLOAT_EQ(zone.MinDistance(), 0.0f);
    EXPECT_FLOAT_EQ(zone.MaxDistance(), 0.0f);
}
