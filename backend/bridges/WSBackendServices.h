#pragma once
// The backend behind the start-up's and the user model's calls: the connection and the façades.
#include "app/account/ports/BackendServices.h"

namespace Vexor::Drivora2 {

/// Answers the start-up and the user model through WSConnection and the WS façades.
class WSBackendServices : public IBackendServices {
public:
    bool IsConnected() override;
    bool IsDevServer() override;
    void GetConfigs(Done onSuccess, std::function<void()> onFail) override;
    ServerStatus Status() override;
    bool CheckForceUpdate() override;
    void GetUserProfile(Done onDone, Fail onFail) override;
    void GetCharacter(Done onDone, Fail onFail) override;
    void GetCarsConfig(Done onDone, Fail onFail) override;
    void GetOwnedCars(Done onDone, Fail onFail) override;
    void LoadItemInventory(Done onDone, Fail onFail) override;
    void LoadStory(Done onDone, Fail onFail) override;
    void LoadEvent(Done onDone) override;
    void GetEventCheckpointLBInfo() override;
    void UpdateCheckPoint() override;
    void SaveTutorial(const std::string& json) override;
};

}  // namespace Vexor::Drivora2
