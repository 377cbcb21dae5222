/*
 * Holds the scene's skybox, ambient light and fog in one shared struct that every accessor reaches
 * through Lighting(). The first access creates it and registers a hook that puts the defaults back
 * on an engine reset.
 */
#include "engine/render/RenderSettings.h"

#include "engine/objects/Loop.h"

namespace Engine {
namespace {
struct SceneLighting {
    std::shared_ptr<Material> skybox;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
};
/// The settings, returned to their defaults by every engine reset.
SceneLighting& Lighting() {
    // The initialiser of a local static runs once, so the hook is added a single time however
    // often the settings are used.
    static SceneLighting lighting = [] {
        Loop::AddResetHook([] { RenderSettings::Reset(); });
        return SceneLighting{};
    }();
    return lighting;
}
}  // namespace

std::shared_ptr<Material> RenderSettings::Skybox() { return Lighting().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { Lighting().skybox = std::move(material); }
AmbientMode RenderSettings::GetAmbientMode() { return Lighting().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode mode) { Lighting().ambientMode = mode; }
Color RenderSettings::AmbientLight() { return Lighting().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& colour) { Lighting().ambientLight = colour; }
bool RenderSettings::Fog() { return Lighting().fog; }
void RenderSettings::SetFog(bool on) { Lighting().fog = on; }
Color RenderSettings::FogColor() { return Lighting().fogColor; }
void RenderSettings::SetFogColor(const Color& colour) { Lighting().fogColor = colour; }
// Replacing the whole struct also lets go of the shared skybox material.
void RenderSettings::Reset() { Lighting() = SceneLighting{}; }

}  // namespace Engine
