#include "engine/render/Animator.h"

#include "engine/math/Mathf.h"

namespace Engine {

bool Animator::GetBool(std::string_view name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

void Animator::ResetTrigger(std::string_view name) {
    auto it = triggers.find(name);
    if (it != triggers.end()) triggers.erase(it);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    const bool was = IsTriggerSet(name);
    ResetTrigger(name);
    return was;
}

float Animator::GetLayerWeight(int layer) const {
    auto it = layerWeights.find(layer);
    if (it != layerWeights.end()) return it->second;
    return layer == 0 ? 1.0f : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) { layerWeights[layer] = Mathf::Clamp01(weight); }

void Animator::Play(std::string_view state, int layer, float normalizedTime) { played[layer] = {std::string(state), normalizedTime}; }

const Animator::PlayedState* Animator::LastPlayed(int layer) const {
    auto it = played.find(layer);
    return it == played.end() ? nullptr : &it->second;
}

}  // namespace Engine
