#include "engine/render/RenderSettings.h"

namespace Engine {
namespace {
struct SceneLighting {
    std::shared_ptr<Material> skybox;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
};
SceneLighting lighting;
}  // namespace

std::shared_ptr<Material> RenderSettings::Skybox() { return lighting.skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { lighting.skybox = std::move(material); }
AmbientMode RenderSettings::GetAmbientMode() { return lighting.ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode mode) { lighting.ambientMode = mode; }
Color RenderSettings::AmbientLight() { return lighting.ambientLight; }
void RenderSettings::SetAmbientLight(const Color& colour) { lighting.ambientLight = colour; }
bool RenderSettings::Fog() { return lighting.fog; }
void RenderSettings::SetFog(bool on) { lighting.fog = on; }
Color RenderSettings::FogColor() { return lighting.fogColor; }
void RenderSettings::SetFogColor(const Color& colour) { lighting.fogColor = colour; }
void RenderSettings::Reset() { lighting = SceneLighting{}; }

}  // namespace Engine
