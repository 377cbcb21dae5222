/*
 * Keeps the interstitial cooldown as a round-trip date text inside a JSON object that also carries
 * the other keys it was read with.
 */
#include "app/AdsLobbyData.h"

#include "app/GlobalTime.h"
#include "app/JsonFields.h"

namespace Vexor::Drivora2 {

AdsLobbyData* AdsLobbyData::Current() { return UserDataSaveData::Instance().Section<AdsLobbyData>("AdsLobbyData"); }

void AdsLobbyData::ResetShowInterstitialReadyTime() {
    state["irt"] = (GlobalTime::GetTime() + Engine::TimeSpan::FromSeconds(InterstitialTimeRefresh)).ToRoundTripString();
}

Engine::DateTime AdsLobbyData::InterstitialReadyTime() const {
    return JsonFields::Has(state, "irt") ? JsonFields::Date(state, "irt") : Engine::DateTime();
}

void AdsLobbyData::FromJson(const Engine::Json& value) {
    if (!value.is_object()) throw JsonFieldError("the lobby ad state is not an object");
    // The date is parsed only for its throw, so a malformed one leaves the previous state
    // untouched.
    if (JsonFields::Has(value, "irt")) JsonFields::Date(value, "irt");
    state = value;
}

}  // namespace Vexor::Drivora2
