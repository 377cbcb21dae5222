#pragma once
// Small scenery behaviours placed by content: obstacle looks, a bobbing buoy, doors that open for
// passing cars, spinning blades, flashing lights, and lighting settings for the content pipeline.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"

namespace Engine {
class Animator;
class AudioClip;
class GameObject;
class Light;
class Material;
class Renderer;
}  // namespace Engine

namespace Vexor::Drivora2 {

/// An obstacle with numbered looks.
class ObstacleBase : public Engine::Component {
public:
    int MaxVersion = 2;
    /// Raised with the new look whenever Version is set.
    Engine::Signal<int> OnVersionChange;

    int Version() const { return version; }
    /// Stores the look and raises OnVersionChange with it.
    void SetVersion(int value);
    /// Shows the current look.
    virtual void Init() = 0;

protected:
    int version = 0;
};

/// An arrow obstacle whose renderers take a copy of one of two materials by look.
class ArrowObstacle : public ObstacleBase {
public:
    std::shared_ptr<Engine::Material> MaterialVersion1;
    std::shared_ptr<Engine::Material> MaterialVersion2;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;

    /// Gives every renderer a new copy of MaterialVersion2 for a look other than 0, else of MaterialVersion1.
    void UpdateSate();
    /// Content editor: every renderer under the object.
    void GetRendererInchild();

    void Init() override { UpdateSate(); }
    void Awake() override;
};

/// Turns about the world's up axis and bobs on the physics clock.
class Buoy : public Engine::Component {
public:
    /// Turn rate (degrees/s).
    float degreesPerSecond = 15.0f;
    /// Height of the bob (m).
    float amplitude = 0.5f;
    /// Bobs per two seconds.
    float frequency = 1.0f;
    /// The position it bobs about, taken on its first frame.
    Engine::Vector3 posOffset;
    Engine::Vector3 tempPos;

    void Start() override;
    void Update() override;
};

/// Opens as something enters its trigger volume and closes as it leaves.
class DoorAnimation : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    /// Triggers of its animation controller; an empty name does nothing.
    std::string onTriggerEnterParameterName;
    std::string onTriggerExitParameterName;
    std::shared_ptr<Engine::AudioClip> OpenSound;
    std::shared_ptr<Engine::AudioClip> CloseSound;

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Fire(const std::string& trigger, const std::shared_ptr<Engine::AudioClip>& sound);
};

/// Spins about its local axes, starting from a random angle.
class BladesRotate : public Engine::Component {
public:
    /// Spin rates about the local axes (degrees/s).
    float RotateSpeedX = 0.0f;
    float RotateSpeedY = 0.0f;
    float RotateSpeedZ = 0.0f;

    void Start() override;
    void Update() override;
};

/// Swings its light's intensity back and forth and tints its glow with it, smoothly every frame
/// or in steps every `time` seconds.
class LightFlashing : public Engine::Component {
public:
    /// Seconds between steps, and the swing rate of stepped mode (s).
    float time = 10.0f;
    float minIntensity = -5.0f;
    float maxIntensity = 5.0f;
    /// Glow opacity at no and at full intensity.
    float minTint = 0.1f;
    float maxTint = 1.0f;
    bool useSmooth = false;
    /// Swing rate of smooth mode.
    float smoothTime = 5.0f;
    /// The glow, with a renderer whose material has "_TintColor".
    Engine::Ref<Engine::GameObject> glowGO;
    Engine::Color color = Engine::Color::white;

    float m_percent = 0.0f;
    float m_lightAmount = 0.0f;
    bool m_negative = false;
    Engine::Ref<Engine::Light> m_Light;
    std::shared_ptr<Engine::Material> m_Material;

    void Start() override;
    void Update() override;

private:
    /// Sets the intensity from the clock at swing rate `rate`, then the glow's tint.
    void Flash(float rate);
};

/// How an object receives global illumination, for the content pipeline; nothing at run time.
class ChangeGlobalIlluminationLighting : public Engine::Component {
public:
    enum class ReceiveGI { Lightmaps = 1, LightProbes = 2 };
    ReceiveGI GI = ReceiveGI::LightProbes;
    bool UsePivraDefault = false;
};

}  // namespace Vexor::Drivora2
