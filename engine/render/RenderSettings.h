#pragma once
// The scene's lighting surroundings: sky, ambient light and fog.
#include <memory>

#include "engine/graphics/Material.h"
#include "engine/math/Color.h"

namespace Engine {

/// Where the ambient light comes from.
enum class AmbientMode {
    /// Lit by the sky material.
    Skybox,
    /// Sky, equator and ground colours.
    Trilight,
    /// One flat colour, AmbientLight.
    Flat,
};

/// The sky, ambient and fog settings of the scene shown. The headless build draws nothing, so these
/// are held for the code that reads them; a scene's code sets its own, and an engine reset restores
/// the defaults.
class RenderSettings {
public:
    /// The sky material, or none.
    static std::shared_ptr<Material> Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    /// Ambient source (Skybox by default).
    static AmbientMode GetAmbientMode();
    static void SetAmbientMode(AmbientMode mode);
    /// Flat ambient colour (default (0.212, 0.227, 0.259, 1)).
    static Color AmbientLight();
    static void SetAmbientLight(const Color& colour);
    /// Whether fog is drawn (off by default).
    static bool Fog();
    static void SetFog(bool on);
    /// Fog colour (default (0.5, 0.5, 0.5, 1)).
    static Color FogColor();
    static void SetFogColor(const Color& colour);
    /// Restores the defaults.
    static void Reset();
};

}  // namespace Engine
