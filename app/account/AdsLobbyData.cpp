/*
 * Starts the lobby's ad timers, each as an absolute time counted from GlobalTime.
 */
#include "app/account/AdsLobbyData.h"

#include "app/time/GlobalTime.h"

namespace Vexor::Drivora2 {

void AdsLobbyData::SetDefaultData() {
    // One reading serves all three times: with the constants here rt equals now and irt is 300
    // seconds later.
    const Engine::DateTime now = GlobalTime::GetTime();
    ri = 0;
    ic = false;
    rt = now + Engine::TimeSpan::FromHours(kTimeRefreshHours);
    csi = false;
    irt = now + Engine::TimeSpan::FromSeconds(kInterstitialTimeRefreshSeconds);
    lc = now.ToLocalTime();
}

void AdsLobbyData::ResetShowInterstitialReadyTime() {
    irt = GlobalTime::GetTime() + Engine::TimeSpan::FromSeconds(kInterstitialTimeRefreshSeconds);
}

}  // namespace Vexor::Drivora2
