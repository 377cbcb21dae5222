/*
 * Blends the reverb of nearby areas into a mixer. An area turns its preset into explicit numbers
 * once, at Start, by way of a short-lived zone. The consumer reads the mixer's own values at
 * Start; each Update then searches for colliders, resolves them to areas with the help of last
 * frame's results, weighs them by distance, and blends them by priority over those defaults before
 * writing the outcome. The parameter table ties mixer names to fields, and both the reading and
 * the writing go through it.
 */
#include "core/sound/AudioReverb.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"

using Engine::Collider;

// The consumer stores its mixer handles by position in this table, so a handle and a field belong
// together only while both are indexed in this order.
const std::array<AudioReverbData::Parameter, 13> AudioReverbData::kParameters = {{
    {"HF Reference", &AudioReverbData::hfReference},
    {"Density", &AudioReverbData::density},
    {"Diffusion", &AudioReverbData::diffusion},
    {"Reverb Delay", &AudioReverbData::reverbDelay},
    {"Reverb", &AudioReverbData::reverb},
    {"Reflect Delay", &AudioReverbData::reflectDelay},
    {"Reflections", &AudioReverbData::reflections},
    {"Decay HF Ratio", &AudioReverbData::decayHFRatio},
    {"Decay Time", &AudioReverbData::decayTime},
    {"Room HF", &AudioReverbData::roomHF},
    {"Room", &AudioReverbData::room},
    {"Room LF", &AudioReverbData::roomLF},
    {"LF Reference", &AudioReverbData::lfReference},
}};

AudioReverbData::AudioReverbData(const Engine::AudioReverbZone& zone)
    : hfReference(zone.HFReference()),
      density(zone.Density()),
      diffusion(zone.Diffusion()),
      reverbDelay(zone.ReverbDelay()),
      reverb(zone.Reverb()),
      reflectDelay(zone.ReflectionsDelay()),
      reflections(zone.Reflections()),
      decayHFRatio(zone.DecayHFRatio()),
      decayTime(zone.DecayTime()),
      roomHF(zone.RoomHF()),
      room(zone.Room()),
      roomLF(zone.RoomLF()),
      lfReference(zone.LFReference()) {}

AudioReverbData AudioReverbData::ValuesOf(const AudioReverbData& other) {
    AudioReverbData copy;
    for (const Parameter& p : kParameters) copy.*p.field = other.*p.field;
    return copy;
}

AudioReverbData AudioReverbData::Lerp(const AudioReverbData& a, const AudioReverbData& b, float t) {
    AudioReverbData result = ValuesOf(a);
    Blend(result, b, t);
    return result;
}

void AudioReverbData::Blend(AudioReverbData& into, const AudioReverbData& b, float t) {
    // The clamp stops a value from overshooting its goal. At t = 0.25, a value of 0 moving towards
    // -1000 becomes -250.
    t = Engine::Mathf::Clamp01(t);
    // Field by field rather than through kParameters: the consumer blends every area every frame.
    const auto step = [t](float& a, float towards) { a = a + (towards - a) * t; };
    step(into.hfReference, b.hfReference);
    step(into.density, b.density);
    step(into.diffusion, b.diffusion);
    step(into.reverbDelay, b.reverbDelay);
    step(into.reverb, b.reverb);
    step(into.reflectDelay, b.reflectDelay);
    step(into.reflections, b.reflections);
    step(into.decayHFRatio, b.decayHFRatio);
    step(into.decayTime, b.decayTime);
    step(into.roomHF, b.roomHF);
    step(into.room, b.room);
    step(into.roomLF, b.roomLF);
    step(into.lfReference, b.lfReference);
}

void AudioReverbArea::OnValidate() {
    if (shape.IsNone()) shape = GetComponent<Collider>();
    if (Collider* volume = shape.Get()) volume->SetIsTrigger(true);
    drawGizmos = drawGizmo;
}

void AudioReverbArea::Start() {
    // A transient zone turns the preset into explicit values.
    auto& zone = GetGameObject().AddComponent<Engine::AudioReverbZone>();
    zone.SetReverbPreset(preset);
    zone.SetMinDistance(0.0f);
    zone.SetMaxDistance(0.0f);
    // The values have to be taken before the zone is destroyed. This constructor leaves the
    // placement empty, which is why priority, shape and fade distance are filled in separately
    // below.
    data = AudioReverbData(zone);
    Engine::DestroyNow(zone);
    if (shape.IsNone()) shape = GetComponent<Collider>();
    data.priority = priority;
    data.shape = shape;
    data.fadeDistance = fadeDistance;
}

void AudioReverbConsumer::Start() {
    defaultSettings = AudioReverbData();
    // Stays true only while every read succeeds. After a failure the && skips the remaining reads,
    // and Update then does nothing for this consumer.
    ready = target != nullptr;
    for (const AudioReverbData::Parameter& p : AudioReverbData::kParameters)
        ready = ready && target->GetFloat(p.name, defaultSettings.*p.field);
    if (!ready) {
        Engine::Log::Error("{0}", kNotExposedError);
        return;
    }
    for (std::size_t i = 0; i < AudioReverbData::kParameters.size(); ++i)
        parameters[i] = target->FindParameter(AudioReverbData::kParameters[i].name);
    // `target` is public and can be replaced later, so the mixer that the handles came from is
    // remembered for Update to compare.
    parametersOf = target.get();
}

// Reads last frame's list and writes this frame's. It tries the same slot, then the other slots,
// and only then the component lookup. A collider without an area is not recorded, so it is looked
// up again on the next frame.
AudioReverbConsumer::KnownArea AudioReverbConsumer::AreaOn(std::size_t slot, const Engine::Ref<Collider>& found) {
    const Engine::ObjectId id = found.Id();
    const KnownAreas& last = knownAreas[lastFrameAreas];
    // The search mostly returns the same colliders in the same order: look in the same slot first.
    KnownArea known = last[slot].collider == id ? last[slot] : KnownArea{};
    for (std::size_t i = 0; !known.area && i < last.size(); ++i)
        if (last[i].collider == id) known = last[i];
    if (!known.area) {
        Collider* collider = found.Get();
        if (!collider) return {};
        known = {id, collider->GetComponent<AudioReverbArea>(), collider};
        if (!known.area) return known;
    }
    // The area's own volume, resolved again when code gave it another.
    const Engine::Ref<Collider>& shape = known.area->data.shape;
    // Resolves the shape again only when its id has changed or nothing was resolved before. An
    // empty shape leaves the pointer null, and Update then falls back to the collider that was
    // found.
    if (!known.shape || known.shapeId != shape.Id()) {
        known.shapeId = shape.Id();
        known.shape = shape.Get();
    }
    knownAreas[1 - lastFrameAreas][slot] = known;
    return known;
}

void AudioReverbConsumer::Update() {
    if (!ready) return;
    const Engine::Vector3 here = GetGameObject().Position();
    // The search gives each collider's nearest point too, which weighs an area on its own volume.
    std::array<Engine::Vector3, std::tuple_size_v<decltype(colliders)>> nearest;
    const int found = Engine::Physics::OverlapSphereNonAlloc(here, kSearchRadius, colliders, nearest, reverbLayer,
                                                             Engine::QueryTriggerInteraction::Collide);
    // The areas that weigh something, with their weights: one at 0 would leave the blend as it is.
    struct Kept {
        const AudioReverbData* data;
        float weight;
    };
    std::array<Kept, std::tuple_size_v<decltype(colliders)>> kept;
    std::size_t count = 0;
    // This list still holds entries from two frames ago. They must go, because a slot left
    // unfilled now would be taken for a fresh result next frame, when the release count is
    // compared with this frame's only.
    knownAreas[1 - lastFrameAreas] = {};
    // An area resolved last frame is still alive under its id while no id has been released.
    if (knownAreasRelease != Engine::detail::releasedIds) knownAreas[lastFrameAreas] = {};
    for (int i = 0; i < found; ++i) {
        const KnownArea known = AreaOn(static_cast<std::size_t>(i), colliders[static_cast<std::size_t>(i)]);
        if (!known.volume) break;  // a destroyed entry
        if (!known.area) continue;
        const AudioReverbData& area = known.area->data;
        const Collider* volume = known.shape ? known.shape : known.volume;
        // The search measured its nearest points on the colliders it found, so an area whose shape
        // is a different collider needs a query of its own.
        const Engine::Vector3 closest = volume == known.volume ? nearest[static_cast<std::size_t>(i)] : volume->ClosestPoint(here);
        // With a fade distance of 4 m, a listener 1 m from the volume gets the weight (4 - 1) / 4
        // = 0.75, and one 4 m or more away gets 0.
        const float distance = Engine::Vector3::Distance(here, closest);
        // A fade distance of 0 or less counts only inside the volume.
        const float weight = area.fadeDistance > 0.0f ? Engine::Mathf::Clamp01((area.fadeDistance - distance) / area.fadeDistance)
                                                      : (distance <= 0.0f ? 1.0f : 0.0f);
        if (weight > 0.0f) kept[count++] = {&area, weight};
    }
    // The lists swap only after the loop, since AreaOn uses this index to tell the list it reads
    // from the one it writes.
    lastFrameAreas = 1 - lastFrameAreas;
    knownAreasRelease = Engine::detail::releasedIds;
    // By priority, lowest first; areas of one priority in the order the search returned them.
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && kept[j].data->priority < kept[j - 1].data->priority; --j) std::swap(kept[j], kept[j - 1]);

    // Each blend starts from the result of the one before, so order matters. From a default of 0,
    // an area of 100 at weight 1 followed by one of 200 at weight 0.5 gives 150; the other way
    // round gives 100.
    AudioReverbData result = AudioReverbData::ValuesOf(defaultSettings);
    for (std::size_t i = 0; i < count; ++i) AudioReverbData::Blend(result, *kept[i].data, kept[i].weight);
    // The handles fit only the mixer seen at Start. Another mixer is written by name instead, and
    // an empty target is not written at all.
    if (target.get() == parametersOf) {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            Engine::AudioMixer::SetFloat(parameters[i], result.*AudioReverbData::kParameters[i].field);
    } else if (target) {
        for (const AudioReverbData::Parameter& p : AudioReverbData::kParameters) target->SetFloat(p.name, result.*p.field);
    }
}
