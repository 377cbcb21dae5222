#pragma once
// Lights and reflection probes of a scene, as recorded state (nothing is lit in the headless build).
#include "engine/math/Color.h"
#include "engine/objects/Component.h"

namespace Engine {

/// The shape of a light.
enum class LightType { Spot, Directional, Point, Area };

/// A light source: its kind, colour and strength.
class Light : public Component {
public:
    LightType type = LightType::Point;
    /// Colour of the light (default opaque white).
    Color color = Color::white;
    /// Brightness factor (1 by default).
    float intensity = 1.0f;

    /// The first enabled directional light on an active object of the loaded scenes, in hierarchy
    /// order, or nullptr.
    static Light* FirstDirectional();
};

/// A probe that gives the objects near it their reflections.
class ReflectionProbe : public Component {
public:
    /// Brightness factor of the reflections (1 by default).
    float intensity = 1.0f;
};

}  // namespace Engine
