/*
 * Drives three independent HUD parts from their per-frame updates: the nitro fill, the speedometer
 * and a timed warning banner. The first two turn a number into image and text values. The banner
 * alternates between counting down its visible time and waiting for a next-show time that is
 * shared across the process.
 */
#include "race_ui/HudWidgets.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/account/UserDataManager.h"
#include "core/ui/Utils.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "race/IngameController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

void BtnNitroController::Start() { materialFill = imgNitroAmount; }

void BtnNitroController::Update() {
    if (!materialFill) materialFill = imgNitroAmount;
    Engine::Image* image = materialFill.Get();
    if (!image) return;
    const float value = TMath::RemapClamp(Fill, 0.0f, 1.0f, fillValueMaxMin.x, fillValueMaxMin.y);
    // The material is copied only when the fill changes (a stored 0 reads like an unset one, so it is always written).
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    if (bits(value) != 0 && bits(image->GetMaterial().GetFloat("_Fillvalue1")) == bits(value)) return;
    // The value is set on a copy, which has to be handed back to the image to take effect.
    Engine::Material material = image->GetMaterial();
    material.SetFloat("_Fillvalue1", value);
    image->SetMaterial(std::move(material));
}

// Dial and needle show the RPM smoothed in the previous frame and are drawn even without a car;
// the texts change only when the local player has one.
void Clock::Update() {
    if (Engine::Image* dial = imgBGKim.Get())
        dial->SetFillAmount(TMath::RemapClamp(RPM, 0.0f, 8000.0f, rangeFillBGKim.x, rangeFillBGKim.y));
    if (Engine::Image* needle = Kim.Get())
        needle->GetGameObject().SetLocalEulerAngles({0.0f, 0.0f, TMath::Remap(RPM, 8000.0f, 0.0f, rangeRotateKim.y, rangeRotateKim.x)});
    IngameController* race = IngameController::Instance();
    PlayerBehaviour* me = race ? race->MyPlayer.Get() : nullptr;
    if (!me) return;
    CarBehaviour* car = me->Car.Get();
    if (!car) return;
    // Closes a fraction of the gap each frame: with smoothRPM 0.5 and a frame of 0.02 s that is 1
    // %, so from 0 toward 6000 the first step is 60.
    RPM = Engine::Mathf::Lerp(RPM, car->motorRPM, smoothRPM * Engine::Time::DeltaTime());
    if (txtSpeed) txtSpeed->SetText(std::to_string(static_cast<int>(std::trunc(car->speed))));
    if (txtGear) txtGear->SetText(std::to_string(car->currentGear));
}

// Initialized() is tested first, so the profile is not asked for before the user data exists.
bool WarningBanner::Qualifies() { return UserDataManager::Initialized() && UserDataManager::Instance().Profile().show16Banner(); }

void WarningBanner::Show() {
    if (Engine::Animator* clips = animation.Get()) clips->Play("ShowWarningBanner");
    if (Container) Container->SetActive(true);
    expiredTime = Engine::DateTime::Now() + Engine::TimeSpan::FromMinutes(showAgainTime);
}

void WarningBanner::OnEnable() {
    if (!Qualifies()) {
        if (Container) Container->SetActive(false);
        return;
    }
    // The first qualifying enable leaves the container as the scene set it. Enables that fail the
    // test above return earlier and are not counted.
    if (showT++ == 0) return;
    if (Engine::DateTime::Now() >= expiredTime) {
        Show();
    } else if (Container) {
        Container->SetActive(false);
    }
}

// Visible time does not carry over: after a disable the count starts from 0 again.
void WarningBanner::OnDisable() { t = 0.0f; }

void WarningBanner::Update() {
    Engine::GameObject* banner = Container.Get();
    if (!banner) return;
    if (banner->ActiveInHierarchy()) {
        t += Engine::Time::DeltaTime();
        if (t < HideTime) return;
        if (Engine::Animator* clips = animation.Get()) clips->Play("HideWarningBanner");
        // The container stays active until the delayed call, leaving time for the hide clip. The
        // callback holds its own Ref and tests it, as the object may be destroyed meanwhile.
        Utils::DelayAction(
            [container = Container] {
                if (container) container->SetActive(false);
            },
            1.0f);
        // Without this reset the hide clip and the delayed call would start again on every frame
        // until the container is switched off.
        t = 0.0f;
    } else if (Qualifies() && Engine::DateTime::Now() >= expiredTime) {
        Show();
    }
}

}  // namespace Vexor::Drivora2
