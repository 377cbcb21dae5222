#pragma once
// Small companions of the HUD: the speedometer and the periodic warning banner.
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vexor::Drivora2 {

/// The nitro button's fill: the material float "_Fillvalue1" of its image follows `Fill`.
class BtnNitroController : public Engine::Component {
public:
    Engine::Ref<Engine::Image> imgNitroAmount;
    /// Material values at fill 0 and at fill 1.
    Engine::Vector2 fillValueMaxMin{0.0f, 1.0f};
    /// The image the material is written through (taken on the first frame, and again when lost).
    Engine::Ref<Engine::Image> materialFill;
    /// Nitro fill, 0..1, written by the HUD.
    float Fill = 0.0f;

    void Start() override;
    void Update() override;
};

/// The speedometer: speed, gear, and a dial and needle for the smoothed engine speed.
class Clock : public Engine::Component {
public:
    Engine::Ref<Engine::Text> txtSpeed, txtGear;
    /// The dial fill and the needle.
    Engine::Ref<Engine::Image> imgBGKim, Kim;
    /// Dial fill at 0 and 8000 rpm; needle angle (degrees) at 8000 and 0 rpm.
    Engine::Vector2 rangeFillBGKim{0.0f, 1.0f}, rangeRotateKim{0.0f, 0.0f};
    /// Smoothing rate of the shown engine speed (1/s).
    float smoothRPM = 0.5f;
    /// The shown engine speed (rpm).
    float RPM = 0.0f;

    void Update() override;
};

/// A banner shown at most once per `showAgainTime` minutes to qualifying player profiles, hiding
/// itself after `HideTime` seconds.
class WarningBanner : public Engine::Component {
public:
    /// Seconds the banner stays up.
    float HideTime = 10.0f;
    /// Minutes before the banner shows again.
    float showAgainTime = 5.0f;
    /// Seconds the banner has been up.
    float t = 0.0f;
    Engine::Ref<Engine::GameObject> Container;
    /// Plays the clips "ShowWarningBanner" and "HideWarningBanner".
    Engine::Ref<Engine::Animator> animation;

    /// Local time before which the banner is not shown again (process-wide).
    static inline Engine::DateTime expiredTime{};
    /// How many times a banner has been enabled in this process.
    static inline int showT = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static bool Qualifies();
    void Show();
};

}  // namespace Vexor::Drivora2
