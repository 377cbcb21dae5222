#pragma once
// Reverb areas: trigger volumes that carry reverb values, and the consumer on the listening
// object that blends the areas around it over a mixer's own reverb, every frame.
#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/math/Color.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

/// One set of the thirteen reverb values, plus the placement of the area they belong to.
class AudioReverbData {
public:
    /// Blending order; higher is applied later.
    int priority = 0;
    /// The area's volume.
    Engine::Ref<Engine::Collider> shape;
    /// Distance outside the volume over which the area fades out (m, above 0).
    float fadeDistance = 0.0f;

    float hfReference = 0.0f;
    float density = 0.0f;
    float diffusion = 0.0f;
    float reverbDelay = 0.0f;
    float reverb = 0.0f;
    float reflectDelay = 0.0f;
    float reflections = 0.0f;
    float decayHFRatio = 0.0f;
    float decayTime = 0.0f;
    float roomHF = 0.0f;
    float room = 0.0f;
    float roomLF = 0.0f;
    float lfReference = 0.0f;

    /// A parameter of the mixer's reverb and the field that holds it.
    struct Parameter {
        std::string_view name;
        float AudioReverbData::*field;
    };
    /// The thirteen exposed mixer parameters, in the order they are read and written.
    static const std::array<Parameter, 13> kParameters;
    /// Moves each of the thirteen values of `into` towards those of `b` by t (clamped to 0..1).
    static void Blend(AudioReverbData& into, const AudioReverbData& b, float t);

    /// Every value 0.
    AudioReverbData() = default;
    /// The thirteen values of a reverb zone (placement empty).
    explicit AudioReverbData(const Engine::AudioReverbZone& zone);
    /// The thirteen values of `other` only (placement empty).
    static AudioReverbData ValuesOf(const AudioReverbData& other);
    /// Each of the thirteen values a + (b − a) × t, t clamped to 0..1; no placement is carried.
    static AudioReverbData Lerp(const AudioReverbData& a, const AudioReverbData& b, float t);
};

/// A reverb area: turns its named preset into explicit values when it starts and plays no reverb itself.
class AudioReverbArea : public Engine::Component {
public:
    /// The environment of the area (authored).
    Engine::AudioReverbPreset preset = Engine::AudioReverbPreset::Generic;
    /// Distance outside the volume over which the area fades out (m, authored).
    float fadeDistance = 1.0f;
    /// Blending order (authored).
    int priority = 0;
    /// The area's volume (authored); when empty, the collider on the same object.
    Engine::Ref<Engine::Collider> shape;
    /// Authoring-time drawing switch.
    bool drawGizmo = false;
    /// The values, built when the component starts.
    AudioReverbData data;

    /// Authoring-time drawing switches, shared by every area.
    static inline bool drawGizmos = false;
    static inline bool drawFade = true;

    /// The colour the area is drawn in while authored.
    virtual Engine::Color gizmoColour() const { return {1.0f, 0.75f, 0.0f, 0.7f}; }
    /// After an authoring edit: an empty shape takes the collider on the object, the shape becomes a
    /// trigger volume, and the shared drawing switch follows this area's.
    virtual void OnValidate();
    /// Authoring-time drawing of the shape and its fade boundary; nothing is drawn in the game.
    virtual void OnDrawGizmos() {}

    void Start() override;
};

/// Blends, on the listening object, the reverb areas within 10 m over the mixer's defaults and
/// writes the thirteen results into the mixer every frame.
class AudioReverbConsumer : public Engine::Component {
public:
    /// Radius of the area search around the consumer (m).
    static constexpr float kSearchRadius = 10.0f;
    /// The error logged when the mixer lacks one of the thirteen parameters.
    static constexpr std::string_view kNotExposedError =
        "Audio reverb variables need to be exposed within the target mixer! (They are not.)";

    /// The layers that hold area volumes (authored).
    Engine::LayerMask reverbLayer;
    /// The mixer whose reverb exposes the thirteen parameters (authored).
    std::shared_ptr<Engine::AudioMixer> target;
    /// The mixer's own values, read at start.
    AudioReverbData defaultSettings;
    /// Reusable result buffer of the area search.
    std::array<Engine::Ref<Engine::Collider>, 10> colliders;

    /// True once the defaults were read; a consumer whose mixer lacks a parameter writes nothing.
    bool Ready() const { return ready; }

    void Start() override;
    void Update() override;

private:
    /// A collider the search found, the area on it and the area's own volume, all resolved.
    struct KnownArea {
        Engine::ObjectId collider;
        AudioReverbArea* area = nullptr;
        Engine::Collider* volume = nullptr;
        /// The area's shape as it was resolved: none when it is empty or gone.
        Engine::ObjectId shapeId;
        const Engine::Collider* shape = nullptr;
    };
    /// The area on a collider the search found (no area: `area` empty; a destroyed entry: `volume`
    /// empty too), remembered from the frame before when it is still there.
    KnownArea AreaOn(std::size_t slot, const Engine::Ref<Engine::Collider>& found);

    bool ready = false;
    /// The thirteen parameters of `target` as found at start, in the order of kParameters.
    std::array<Engine::AudioMixer::ParameterHandle, 13> parameters;
    const Engine::AudioMixer* parametersOf = nullptr;
    /// The areas on the colliders found last frame and this frame, by the collider's id; the two
    /// lists take turns. Last frame's are kept only while no object id has been released since.
    using KnownAreas = std::array<KnownArea, 10>;
    std::array<KnownAreas, 2> knownAreas{};
    std::size_t lastFrameAreas = 0;
    std::uint64_t knownAreasRelease = 0;
};
