/*
 * Draws a lens flare as a row of sprites between a light source and a point straight ahead of the
 * camera. SpawnFlares makes one sprite per flare entry from a template, and LateUpdate places,
 * scales and tints them each frame. A shared alpha rises while the source can be seen and falls
 * while it cannot, so the flare fades instead of popping. SortByNormal orders the entries by their
 * place along the row, which also decides each sprite's turn.
 */
#include "race/LensFlare.h"

#include <algorithm>

#include "app/startup/GPUConfig.h"
#include "core/ui/ExtentionMethod.h"
#include "engine/graphics/Material.h"
#include "engine/math/Mathf.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "race/WeatherController.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {
namespace {

// These names must match properties of the template material's shader, or the tint and the texture
// have no effect.
constexpr const char* kBaseMap = "_BaseMap";
constexpr const char* kBaseColor = "_BaseColor";
// Turn of each sprite about the view axis from the one before (degrees).
constexpr float kTurnPerSprite = 222.0f;

// Gives null when the template or its renderer is missing; LateUpdate then makes no material
// copies.
std::shared_ptr<Engine::Material> TemplateMaterial(const Engine::GameObject* flareTemplate) {
    const Engine::Renderer* renderer = flareTemplate ? flareTemplate->GetComponent<Engine::Renderer>() : nullptr;
    return renderer ? renderer->SharedMaterial() : nullptr;
}

}  // namespace

// Rain or a GPU grade below High switches the flare off. If either controller is missing, its test
// is skipped and the flare stays on.
void LensFlare::Awake() {
    if (const WeatherController* weather = WeatherController::Instance(); weather && weather->IsRaining()) GetGameObject().SetActive(false);
    if (const GPUConfig* gpu = GPUConfig::Instance(); gpu && gpu->gpuPerformance < GPUConfig::GPUPerformance::High)
        GetGameObject().SetActive(false);
}

void LensFlare::LateUpdate() {
    if (!cam) cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    const Engine::Camera* camera = cam.Get();
    if (!camera) return;
    const Engine::GameObject& view = camera->GetGameObject();
    const Engine::Vector3 eye = view.Position(), forward = view.Forward();
    // The source keeps a fixed world offset from the eye, so moving the camera brings it no
    // nearer; only turning shifts it across the view.
    const Engine::Vector3 source = eye + offsetCamera;
    GetGameObject().SetPosition(source);
    const Engine::Vector3 centre = eye + forward * distanceFromCamera;
    const float distance = Engine::Vector3::Distance(source, eye);
    // The vector's x and y are the distance range, z and w the size range: with (100, 200, 1, 2) a
    // distance of 150 gives 1.5.
    const float size =
        TMath::Remap(distance, remapScaleByDisTance.x, remapScaleByDisTance.y, remapScaleByDisTance.z, remapScaleByDisTance.w);

    const Engine::Vector3 onView = camera->WorldToViewportPoint(source);
    const bool inView = onView.x >= 0.0f && onView.x <= 1.0f && onView.y >= 0.0f && onView.y <= 1.0f;
    // A point behind the camera can also project into the 0 to 1 range, so the viewport test alone
    // is not enough.
    const bool ahead = Engine::Vector3::Dot(forward, source - eye) > 0.0f;
    // The ray runs from the source back to the eye, and a hit on the way hides the flare. It is
    // cast only when the first two tests pass.
    const bool wanted = inView && ahead && !Engine::Physics::Raycast(source, eye - source, distance);
    const float fade = wanted ? 1.0f : -1.0f;

    const std::shared_ptr<Engine::Material> shared = TemplateMaterial(prefabsFlare.Get());
    const Engine::Quaternion facing = Engine::Quaternion::LookRotation(-forward, view.Up());
    for (std::size_t i = 0; i < flareDatas.size(); ++i) {
        FlareData& data = flareDatas[i];
        Engine::GameObject* sprite = data.FlareObject.Get();
        if (!sprite) continue;
        Engine::Renderer* renderer = sprite->GetComponent<Engine::Renderer>();
        // Each sprite needs a material of its own, since colour and texture differ between
        // sprites; writing to the shared one would change them all.
        if (!data.Material && renderer && shared) {
            data.Material = std::make_shared<Engine::Material>(*shared);
            renderer->SetMaterial(data.Material);
        }
        const float t = data.normalPosOffset;
        // An offset of 0 sits on the source, 0.5 halfway, 1 on the centre point, and larger values
        // lie beyond it. The sprite at index 2 is turned by 444 degrees, which looks like 84.
        sprite->SetPositionAndRotation(
            source + (centre - source) * t,
            facing * Engine::Quaternion::AngleAxis(kTurnPerSprite * static_cast<float>(i), Engine::Vector3::forward));
        const float opacity = curverAlpha.Evaluate(t) * alpha * data.Alpha;
        sprite->SetLocalScale(Engine::Vector3::one * (curverScale.Evaluate(t) * data.Scale * size));
        if (data.Material) {
            data.Material->SetColor(kBaseColor, {opacity, opacity, opacity, opacity});
            // The texture is set only when it differs, so a changed entry shows up without a write
            // every frame.
            if (data.Material->GetTexture(kBaseMap) != data.Texture2D) data.Material->SetTexture(kBaseMap, data.Texture2D);
        }
    }
    // Takes effect in the next frame, as the sprites are already tinted. With fadeSpeed 2 a full
    // fade lasts half a second.
    alpha = Engine::Mathf::Clamp01(alpha + fade * Engine::Time::DeltaTime() * fadeSpeed);
}

void LensFlare::SpawnFlares() {
    Engine::GameObject* flareTemplate = prefabsFlare.Get();
    if (!flareTemplate) return;
    // The copies are made from an inactive template, so each one is switched on after it is made.
    flareTemplate->SetActive(false);
    ::ExtentionMethod::DeleteAllChild(GetGameObject(), flareTemplate);
    const std::shared_ptr<Engine::Material> shared = TemplateMaterial(flareTemplate);
    for (FlareData& data : flareDatas) {
        Engine::GameObject& copy = Engine::Instantiate(*flareTemplate, &GetGameObject());
        copy.SetActive(true);
        data.FlareObject = Engine::Ref<Engine::GameObject>(copy);
        Engine::Renderer* renderer = copy.GetComponent<Engine::Renderer>();
        if (!renderer) continue;
        renderer->SetSharedMaterial(shared);
        data.Material = renderer->GetMaterial();
        if (data.Material) data.Material->SetTexture(kBaseMap, data.Texture2D);
    }
}

void LensFlare::SortByNormal() {
    // Entries with equal offsets keep their order. Offsets 0.8, 0.2, 0.5 become 0.2, 0.5, 0.8, and
    // each sprite moves with its entry, so its turn follows the new index.
    std::stable_sort(flareDatas.begin(), flareDatas.end(),
                     [](const FlareData& a, const FlareData& b) { return TMath::Sign(a.normalPosOffset - b.normalPosOffset) < 0.0f; });
}

}  // namespace Vexor::Drivora2
