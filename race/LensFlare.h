#pragma once
// The sun flare: a line of sprites from a light source fixed to the camera towards the view's centre.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/tween/AnimationCurve.h"

namespace Engine {
class Camera;
class GameObject;
class Material;
class Texture;
}  // namespace Engine

namespace Vexor::Drivora2 {

/// Keeps its object, the light source, at a fixed offset from the main camera and lays its flare
/// sprites along the line from the source to a point in front of the camera, fading them in
/// while the source is in view and unobstructed and out otherwise. Off in rain and below the
/// High device tier.
class LensFlare : public Engine::Component {
public:
    /// One sprite of the flare.
    struct FlareData {
        std::shared_ptr<Engine::Texture> Texture2D;
        float Scale = 1.0f;
        float Alpha = 1.0f;
        /// Place along the line from the source (0) to the point in front of the camera (1).
        float normalPosOffset = 0.0f;
        /// The sprite's own material.
        std::shared_ptr<Engine::Material> Material;
        Engine::Ref<Engine::GameObject> FlareObject;
    };

    /// Opacity change per second (1/s).
    float fadeSpeed = 20.0f;
    /// Distance of the line's far end in front of the camera (m).
    float distanceFromCamera = 20.0f;
    /// The source's offset from the camera, in world axes (m).
    Engine::Vector3 offsetCamera{20.0f, 20.0f, 30.0f};
    /// Remap of the source's distance to the camera into the sprites' size factor.
    Engine::Vector4 remapScaleByDisTance{0.0f, 1000.0f, 0.0f, 1.0f};
    /// The template of one sprite: a renderer whose material has "_BaseMap" and "_BaseColor".
    Engine::Ref<Engine::GameObject> prefabsFlare;
    /// Scale and opacity by a sprite's place along the line.
    Engine::AnimationCurve curverScale;
    Engine::AnimationCurve curverAlpha;
    std::vector<FlareData> flareDatas;
    Engine::Ref<Engine::Camera> cam;
    /// Current opacity, 0 to 1.
    float alpha = 0.0f;

    /// Content editor: one copy of the template per sprite, each with its texture.
    void SpawnFlares();
    /// Content editor: sprites in order of their place along the line.
    void SortByNormal();

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Vexor::Drivora2
