#pragma once
// Post-processing volumes: a profile of effect layers (bloom, vignette, depth of field), each
// switched by its own active flag. Nothing is drawn in the headless build; the layers are held for
// the code that reads them.
#include <memory>
#include <vector>

#include "engine/objects/Component.h"

namespace Engine {

/// One effect layer of a profile.
class VolumeComponent {
public:
    virtual ~VolumeComponent() = default;
    /// Whether the layer takes effect.
    bool active = true;
};

/// Glow around bright parts of the picture.
class Bloom final : public VolumeComponent {
public:
    /// Strength of the glow (0 none).
    float intensity = 0.0f;
    /// Brightness above which pixels glow.
    float threshold = 0.9f;
};

/// Darkening towards the picture's edges.
class Vignette final : public VolumeComponent {
public:
    /// 0 none to 1 full.
    float intensity = 0.0f;
};

/// Blur of what lies off the focus distance.
class DepthOfField final : public VolumeComponent {
public:
    /// Distance in focus (m).
    float focusDistance = 10.0f;
};

/// The effect layers of a volume, at most one of each kind.
class VolumeProfile {
public:
    /// The layer of that kind, added when missing.
    template <typename T>
    T& Add() {
        if (T* found = TryGet<T>()) return *found;
        components.push_back(std::make_unique<T>());
        return static_cast<T&>(*components.back());
    }
    /// The layer of that kind, or nullptr when the profile lacks it.
    template <typename T>
    T* TryGet() const {
        for (const auto& c : components)
            if (auto* layer = dynamic_cast<T*>(c.get())) return layer;
        return nullptr;
    }
    /// Removes the layer of that kind, when there is one.
    template <typename T>
    void Remove() {
        std::erase_if(components, [](const auto& c) { return dynamic_cast<T*>(c.get()) != nullptr; });
    }

private:
    std::vector<std::unique_ptr<VolumeComponent>> components;
};

/// A post-processing volume: applies its profile (shared between copies) with a weight.
class Volume : public Component {
public:
    /// Applies everywhere, not only inside the object's colliders.
    bool isGlobal = true;
    /// 0 no effect to 1 full effect.
    float weight = 1.0f;
    std::shared_ptr<VolumeProfile> profile;
};

}  // namespace Engine
