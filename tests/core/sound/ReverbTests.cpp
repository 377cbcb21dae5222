/*
 * Runs reverb areas and a listening consumer in the test engine and compares what reaches the
 * mixer with presets blended by hand. The fixture exposes the reverb parameters on a mixer at
 * known defaults; tests then place box areas, add a listener that targets the mixer and run
 * frames. Areas turn their preset into data, and the consumer blends and writes, while those
 * frames run, so mixer checks come after Frames. Expected values are built from the same parameter
 * table that the fixture exposes.
 */
#include <array>
#include <memory>
#include <string>

#include "core/sound/AudioReverb.h"
#include "engine/audio/AudioMixer.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

// Differs from layer 0, where the priority test puts an area that the consumer's mask has to leave
// out.
constexpr int kReverbLayer = 9;

class ReverbTest : public EngineTest {
protected:
    ReverbTest() {
        mixer = AudioMixer::Create("Master Mixer");
        // The default depends on the length of the name: "Room" has four letters and starts at
        // -104. That is easy to tell from the 0 and 7 that some tests put in a mixer themselves.
        for (const auto& p : AudioReverbData::kParameters) mixer->ExposeParameter(std::string(p.name), DefaultOf(p.name));
    }

    /// The mixer's own value of a parameter: distinct per parameter.
    static float DefaultOf(std::string_view name) { return -100.0f - static_cast<float>(name.size()); }
    float Mixer(std::string_view name) const {
        // Starts from a number that no test expects, so a read that leaves it untouched fails the
        // caller's comparison as well.
        float value = 12345.0f;
        EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
        return value;
    }
    /// The consumer on a listening object at `at`.
    AudioReverbConsumer& Listener(const Vector3& at, std::shared_ptr<AudioMixer> target) {
        GameObject& o = GameObject::Create("Listener");
        o.SetPosition(at);
        auto& consumer = o.AddComponent<AudioReverbConsumer>();
        // The consumer takes a mask, not a layer index: only bit 9 is set, which gives 512.
        consumer.reverbLayer = 1 << kReverbLayer;
        consumer.target = std::move(target);
        return consumer;
    }
    /// A trigger box of 2 m on each side at `at` carrying an area.
    AudioReverbArea& Area(const Vector3& at, AudioReverbPreset preset, int priority, float fade = 1.0f, int layer = kReverbLayer) {
        GameObject& o = GameObject::Create("Area");
        o.SetLayer(layer);
        o.SetPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        // A size of 2 puts the faces 1 m from the centre. The fade test relies on this when it
        // places its listener at 1 + outside.
        box.SetSize({2.0f, 2.0f, 2.0f});
        box.SetIsTrigger(true);
        auto& area = o.AddComponent<AudioReverbArea>();
        // The settings arrive after the component has been added, so a test has to run a frame
        // before it can expect them in the area's data.
        area.preset = preset;
        area.priority = priority;
        area.fadeDistance = fade;
        return area;
    }
    void ExpectMixerHolds(const AudioReverbData& expected, const char* what) const {
        // The table pairs each mixer name with a pointer to the data member, so one loop compares
        // them all, to within 0.001.
        for (const auto& p : AudioReverbData::kParameters) EXPECT_NEAR(Mixer(p.name), expected.*p.field, 1e-3f) << what << ": " << p.name;
    }
    AudioReverbData Defaults() const {
        AudioReverbData d;
        for (const auto& p : AudioReverbData::kParameters) d.*p.field = DefaultOf(p.name);
        return d;
    }
    // Takes the numbers from an AudioReverbZone set to the preset, so the tests need no preset
    // table of their own.
    static AudioReverbData PresetData(AudioReverbPreset preset) {
        AudioReverbZone zone;
        zone.SetReverbPreset(preset);
        return AudioReverbData(zone);
    }

    std::shared_ptr<AudioMixer> mixer;
};

TEST_F(ReverbTest, DataBlendsItsThirteenValuesAndCopiesNoPlacement) {
    AudioReverbData a = PresetData(AudioReverbPreset::Cave);
    const AudioReverbData b = PresetData(AudioReverbPreset::Hangar);
    a.priority = 4;
    a.fadeDistance = 3.0f;
    EXPECT_FLOAT_EQ(a.decayTime, 2.91f);
    EXPECT_FLOAT_EQ(a.reflectDelay, 0.015f);
    // Halfway between 2.91 and 10.05 is a decay time of 6.48. Priority and fade distance come back
    // as 0 although a holds 4 and 3, because only the sound values are blended.
    const AudioReverbData half = AudioReverbData::Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(half.decayTime, (2.91f + 10.05f) / 2);
    EXPECT_FLOAT_EQ(half.roomHF, -500.0f);
    EXPECT_EQ(half.priority, 0);
    EXPECT_FLOAT_EQ(half.fadeDistance, 0.0f);
    // The weight is clamped to 0..1: 7 gives exactly b and -1 gives exactly a.
    EXPECT_FLOAT_EQ(AudioReverbData::Lerp(a, b, 7.0f).decayTime, 10.05f);
    EXPECT_FLOAT_EQ(AudioReverbData::Lerp(a, b, -1.0f).decayTime, 2.91f);
    const AudioReverbData copy = AudioReverbData::ValuesOf(a);
    EXPECT_FLOAT_EQ(copy.reverb, a.reverb);
    EXPECT_EQ(copy.priority, 0);
}

TEST_F(ReverbTest, AnAreaTurnsItsPresetIntoValuesAndKeepsNoZone) {
    AudioReverbArea& area = Area(Vector3::zero, AudioReverbPreset::SewerPipe, 3, 2.5f);
    Frames(1);
    // The preset is read through a zone, but none may stay on the object once the area has its
    // values.
    EXPECT_EQ(area.GetComponent<AudioReverbZone>(), nullptr);
    EXPECT_FLOAT_EQ(area.data.reflections, 429.0f);
    EXPECT_FLOAT_EQ(area.data.density, 60.0f);
    EXPECT_EQ(area.data.priority, 3);
    EXPECT_FLOAT_EQ(area.data.fadeDistance, 2.5f);
    EXPECT_EQ(area.data.shape.Get(), area.GetComponent<Collider>()) << "an empty shape takes the object's collider";
    const Color gizmo = area.gizmoColour();
    EXPECT_EQ(gizmo, Color(1.0f, 0.75f, 0.0f, 0.7f));
}

TEST_F(ReverbTest, ValidationGivesAnAreaItsObjectsColliderAsATriggerVolume) {
    GameObject& o = GameObject::Create("Hall");
    auto& sphere = o.AddComponent<SphereCollider>();
    auto& area = o.AddComponent<AudioReverbArea>();
    area.drawGizmo = true;
    ASSERT_FALSE(sphere.IsTrigger());
    // Called directly, with no frame run, so the collider lookup, the trigger flag and the static
    // gizmo switches must all be the work of validation itself.
    area.OnValidate();
    EXPECT_EQ(area.shape.Get(), &sphere);
    EXPECT_TRUE(sphere.IsTrigger());
    EXPECT_TRUE(AudioReverbArea::drawGizmos);
    EXPECT_TRUE(AudioReverbArea::drawFade);
    area.drawGizmo = false;
    area.OnValidate();
    EXPECT_FALSE(AudioReverbArea::drawGizmos);
}

TEST_F(ReverbTest, FarFromEveryAreaTheMixerGetsItsDefaultsEveryFrame) {
    Area({30.0f, 0.0f, 0.0f}, AudioReverbPreset::Cave, 1);
    AudioReverbConsumer& consumer = Listener(Vector3::zero, mixer);
    Frames(1);
    ASSERT_TRUE(consumer.Ready());
    // Overwrites the mixer after the consumer has become ready. The defaults can return only if
    // the consumer kept them from before and writes them in a frame where nothing is near.
    for (const auto& p : AudioReverbData::kParameters) mixer->SetFloat(p.name, 0.0f);
    Frames(1);
    ExpectMixerHolds(Defaults(), "no area within reach");

    // Inside the area, then out again: the defaults come back in the same frame.
    consumer.GetGameObject().SetPosition({30.0f, 0.0f, 0.0f});
    Physics::SyncTransforms();
    Frames(1);
    ExpectMixerHolds(PresetData(AudioReverbPreset::Cave), "inside");
    consumer.GetGameObject().SetPosition(Vector3::zero);
    Physics::SyncTransforms();
    Frames(1);
    ExpectMixerHolds(Defaults(), "left again");
}

TEST_F(ReverbTest, OutsideAnAreaItFadesByDistance) {
    // With a fade distance of 1 the weight is 1 - outside, held to 0..1: 0.25 m gives 0.75, and 3
    // m gives 0. The last row, -0.5, puts the listener at x = 0.5, inside the box, for full
    // weight.
    const struct {
        float outside;
        float weight;
    } table[] = {{0.5f, 0.5f}, {0.25f, 0.75f}, {1.0f, 0.0f}, {3.0f, 0.0f}, {-0.5f, 1.0f}};
    for (const auto& row : table) {
        // Starting over with a new mixer lets each row blend from the defaults instead of from the
        // result of the row before.
        Loop::Reset();
        mixer = AudioMixer::Create("Master Mixer");
        for (const auto& p : AudioReverbData::kParameters) mixer->ExposeParameter(std::string(p.name), DefaultOf(p.name));
        Area(Vector3::zero, AudioReverbPreset::Arena, 1, 1.0f);
        Listener({1.0f + row.outside, 0.0f, 0.0f}, mixer);
        Frames(2);
        // The temporary string lives until the end of the whole statement, so the pointer from
        // c_str stays valid during the call.
        ExpectMixerHolds(AudioReverbData::Lerp(Defaults(), PresetData(AudioReverbPreset::Arena), row.weight),
                         ("at " + std::to_string(row.outside) + " outside").c_str());
    }
}

TEST_F(ReverbTest, TheHigherPriorityIsBlendedLastAndPrevails) {
    // The listener is inside both boxes, so both have weight 1 and the last one blended replaces
    // the other. Forest is created first, so creation order alone would let Bathroom win.
    Area(Vector3::zero, AudioReverbPreset::Forest, 2);
    Area({0.5f, 0.0f, 0.0f}, AudioReverbPreset::Bathroom, 1);
    // Neither a plain trigger nor an area on another layer counts.
    GameObject& plain = GameObject::Create("Plain trigger");
    plain.SetLayer(kReverbLayer);
    plain.AddComponent<SphereCollider>().SetIsTrigger(true);
    // Priority 9 would beat Forest if the layer mask let this area through.
    Area(Vector3::zero, AudioReverbPreset::Quarry, 9, 1.0f, 0);
    Listener(Vector3::zero, mixer);
    Frames(2);
    ExpectMixerHolds(PresetData(AudioReverbPreset::Forest), "inside priorities 1 and 2");
}

TEST_F(ReverbTest, OnlyTheTenAreasTheSearchReturnsCount) {
    // Eleven areas around the listener, priorities rising in the order they are enabled; the
    // search returns the first ten, so the eleventh (the highest) is left out.
    for (int i = 0; i < 11; ++i) Area({0.05f * i, 0.0f, 0.0f}, static_cast<AudioReverbPreset>(i + 1), i);
    Listener(Vector3::zero, mixer);
    Frames(2);
    // The tenth area has i = 9, hence priority 9 and preset 10. Its box reaches from -0.55 to 1.45
    // on x, so the listener is inside and gets that preset at full weight.
    ExpectMixerHolds(PresetData(static_cast<AudioReverbPreset>(10)), "eleven in range");
}

TEST_F(ReverbTest, AreasTakenOffOrPutOnBetweenFramesCountFromTheNextFrame) {
    AudioReverbArea& cave = Area(Vector3::zero, AudioReverbPreset::Cave, 1);
    // Fetched before the area is destroyed, because the collider and its object outlive the
    // component and are used again below.
    Collider& volume = *cave.GetComponent<Collider>();
    AudioReverbConsumer& consumer = Listener(Vector3::zero, mixer);
    Frames(2);
    ExpectMixerHolds(PresetData(AudioReverbPreset::Cave), "inside the cave");

    Destroy(cave);
    Frames(2);
    ExpectMixerHolds(Defaults(), "its area taken off the volume");

    auto& hangar = volume.GetGameObject().AddComponent<AudioReverbArea>();
    hangar.preset = AudioReverbPreset::Hangar;
    Frames(2);
    ExpectMixerHolds(PresetData(AudioReverbPreset::Hangar), "another area put on the same volume");

    // Code points the area at a volume far away: it fades out with that volume's distance.
    GameObject& far = GameObject::Create("Far");
    far.SetPosition({50.0f, 0.0f, 0.0f});
    // Changes data.shape, the reference used for the distance, while the collider on the area's
    // own object stays where it is.
    hangar.data.shape = Ref<Collider>(far.AddComponent<BoxCollider>());
    Frames(1);
    ExpectMixerHolds(Defaults(), "its volume moved away");
    hangar.data.shape = Ref<Collider>(volume);
    Frames(1);
    ExpectMixerHolds(PresetData(AudioReverbPreset::Hangar), "its volume back");

    // A mixer given after the start still gets the thirteen values.
    auto other = AudioMixer::Create("Other");
    for (const auto& p : AudioReverbData::kParameters) other->ExposeParameter(std::string(p.name), 0.0f);
    consumer.target = other;
    Frames(1);
    float room = 0.0f;
    ASSERT_TRUE(other->GetFloat("Room", room));
    EXPECT_FLOAT_EQ(room, PresetData(AudioReverbPreset::Hangar).room);
}

TEST_F(ReverbTest, AMixerLackingAParameterGetsNothingWrittenAndTheGameGoesOn) {
    auto partial = AudioMixer::Create("Partial");
    // Leaves out a single parameter, which is enough to keep the consumer from becoming ready.
    // Room then stays at 7, so there is no partial write.
    for (const auto& p : AudioReverbData::kParameters)
        if (p.name != "Room LF") partial->ExposeParameter(std::string(p.name), 7.0f);
    Area(Vector3::zero, AudioReverbPreset::Cave, 1);
    LogCapture log;
    AudioReverbConsumer& consumer = Listener(Vector3::zero, partial);
    // Three frames and still one error: the failure is reported once, not on each frame.
    Frames(3);
    EXPECT_FALSE(consumer.Ready());
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(AudioReverbConsumer::kNotExposedError)), 1);
    float room = 0.0f;
    ASSERT_TRUE(partial->GetFloat("Room", room));
    EXPECT_FLOAT_EQ(room, 7.0f);

    // A null mixer is reported with the same message, so the second listener brings the total to
    // 2.
    Listener(Vector3::zero, nullptr);
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(AudioReverbConsumer::kNotExposedError)), 2);
}

}  // namespace
