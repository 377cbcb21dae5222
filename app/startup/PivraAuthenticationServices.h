#pragma once
// The sign-in services' start-up parts: the engine's authentication service and the
// social-network SDK's glue.
#include "core/base/DrivoraSingleton.h"

namespace Vexor::Drivora2 {

/// The boot scene's sign-in services.
class PivraAuthenticationServices : public Vexor::Drivora::Singleton<PivraAuthenticationServices> {
public:
    /// Starts the engine's online services with default options, without waiting for them.
    void Init();
};

/// The social-network SDK's glue.
class FacebookSDK {
public:
    /// Nothing to set up.
    static void Init() {}
    /// The SDK's initialisation ended: logs its user agent and reports an app activation, or logs the failure.
    static void InitCallback();
    /// The SDK's screens hide the game (time stops) or show it again (time runs).
    static void OnHideUnity(bool isGameShown);
};

}  // namespace Vexor::Drivora2
