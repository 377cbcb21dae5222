#pragma once
// Downloads of one content label, then the refresh of the garage catalogues' downloaded flags in
// a fixed chain: cars, rims, wings, then both character model sets.
#include <functional>
#include <string>

#include "app/common/EGender.h"
#include "engine/time/Routine.h"

namespace Vexor::Drivora2 {

/// Static download helpers; their routines run on the routine runner. An absent action is skipped.
class InitializeResources {
public:
    using Action = std::function<void()>;

    /// The label "default" (no consent, full-screen view), then the whole chain, then OnSuccess.
    static void DownloadDefaultAssets(Action OnSuccess, Action OnFail);
    /// The label `eventKey`, then the whole chain, then OnSuccess.
    static void DownloadEventAssets(const std::string& eventKey, Action OnSuccess, Action OnFail);
    /// The label "config", then OnSuccess (no refresh).
    static void DownloadConfigAssets(Action OnSuccess, Action OnFail);

    /// The whole chain.
    static void CheckDownloadedStatus(Action OnSuccess);
    /// The chain from the cars on ("Done Check Downloaded Cars").
    static void CheckDownloadedCar(Action OnSuccess);
    /// The chain from the rims on ("Done Check Downloaded Wheels").
    static void CheckDownloadedWheels(Action OnSuccess);
    /// The chain from the wings on ("Done Check Downloaded Wings").
    static void CheckDownloadedWings(Action OnSuccess);
    /// The last link: both model sets together ("Done Check Downloaded Models").
    static void CheckDownloadedModels(Action OnSuccess);
    /// The routine behind CheckDownloadedModels.
    static Engine::Routine IECheckDownloadModels(Action OnSuccess);
    /// Refreshes one gender's model set (at once when there is none).
    static void CheckDownloadedGender(EGender Gender, Action OnSuccess);

private:
    static void DownloadLabel(const std::string& label, Action done, Action OnFail);
};

}  // namespace Vexor::Drivora2
