/*
 * Wraps the start of the online services and the social SDK's two callbacks; the app is activated
 * only once the SDK reports itself initialised.
 */
#include "app/startup/PivraAuthenticationServices.h"

#include "engine/platform/Log.h"
#include "engine/services/GamesPlatform.h"
#include "engine/services/OnlineServices.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {

void PivraAuthenticationServices::Init() { Engine::OnlineServices::Initialize(); }

void FacebookSDK::InitCallback() {
    auto& sdk = Engine::SocialNetwork::Current();
    if (sdk.IsInitialized()) {
        Engine::Log::Info("SDK correctly initializated: {0}", sdk.UserAgent());
        sdk.ActivateApp();
    } else {
        Engine::Log::Error("Failed to Initialize the Facebook SDK");
    }
}

// Scale 0 halts scaled game time while hidden; showing sets 1, whatever the scale was before.
void FacebookSDK::OnHideUnity(bool isGameShown) { Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace Vexor::Drivora2
