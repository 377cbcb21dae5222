/*
 * Keeps the player's state on the ads box ladder as a section of the user save data. The saved
 * JSON holds only a claim flag for each rung, so after loading, InitData has to run to tie the
 * rungs to the configuration by position and to reset a ladder whose time is up. Claiming a rung
 * pays its reward through the current section, then marks the rung and saves.
 */
#include "items/BoxAdsSaveData.h"

#include "app/GlobalTime.h"
#include "app/JsonFields.h"
#include "engine/platform/Log.h"
#include "items/ItemInventory.h"
#include "items/RewardHooks.h"

namespace Vexor::Drivora {

using Vexor::Drivora2::GlobalTime;
using Vexor::Drivora2::JsonFields;
using Vexor::Drivora2::UserDataSaveData;

void AdsRewardData::Claim() {
    // Makes a repeated claim do nothing, so one rung is not paid twice.
    if (IsClaimed) return;
    if (BoxAdsSaveData* state = BoxAdsSaveData::Current()) state->ClaimReward(Index);
    IsClaimed = true;
    UserDataSaveData::Instance().Save();
}

void BoxAdsSaveData::Register() {
    // The section name must match the one Current looks up.
    UserDataSaveData::RegisterSection("BoxAdsSaveData", [] { return std::make_unique<BoxAdsSaveData>(); });
}

BoxAdsSaveData* BoxAdsSaveData::Current() { return UserDataSaveData::Instance().Section<BoxAdsSaveData>("BoxAdsSaveData"); }

const BoxAdsSO* BoxAdsSaveData::Config() {
    const BoxAdsSO* config = BoxAdsSO::Instance();
    if (!config) Engine::Log::Error("[BoxAds] no ads box configuration is loaded");
    return config;
}

const std::vector<AdsRewardConfig>* BoxAdsSaveData::Ladder() const {
    const BoxAdsSO* config = Config();
    return config ? config->GetAdsRewards(cri) : nullptr;
}

void BoxAdsSaveData::BuildRungs(bool keepClaims) {
    const std::vector<AdsRewardConfig>* ladder = Ladder();
    // Without a ladder the present rungs stay as they are.
    if (!ladder) return;
    if (keepClaims && ards.size() != ladder->size())
        Engine::Log::Warning("[BoxAds] {0} saved rungs for a ladder of {1}; matched by position", ards.size(), ladder->size());
    // Built apart from ards, whose old flags are still read in the loop. With three saved flags
    // and a ladder of five, the last two rungs start unclaimed; with a ladder of two, the third
    // flag is dropped.
    std::vector<AdsRewardData> rungs(ladder->size());
    for (std::size_t i = 0; i < rungs.size(); ++i) {
        // Points into the configuration, so the rungs must be rebuilt if that is replaced.
        rungs[i].Config = &(*ladder)[i];
        rungs[i].Index = static_cast<int>(i);
        rungs[i].IsClaimed = keepClaims && i < ards.size() && ards[i].IsClaimed;
    }
    ards = std::move(rungs);
}

void BoxAdsSaveData::SetDefaultData() {
    const Engine::DateTime now = GlobalTime::GetTime();
    const BoxAdsSO* config = Config();
    ri = 0;
    // Set before BuildRungs, which picks the ladder by this index.
    cri = 0;
    rt = now + Engine::TimeSpan::FromHours(config ? config->ResetTime : 0.0);
    ards.clear();
    BuildRungs(false);
    // An hour in the past, so CanWatchAds is true at once.
    wt = now - Engine::TimeSpan::FromHours(1);
}

void BoxAdsSaveData::InitData() {
    // No rungs means there are no claims to keep; the defaults also set a new reset time, so no
    // check follows.
    if (ards.empty()) return SetDefaultData();
    BuildRungs(true);
    CheckReset();
}

void BoxAdsSaveData::CheckReset() {
    // With a ResetTime of 8 hours, a reset at 10:00 makes the next one due from 18:00. Several
    // missed periods cause a single reset, since the new time counts from now.
    if (GlobalTime::GetTime() >= rt) Reset();
}

void BoxAdsSaveData::Reset() {
    const Engine::DateTime now = GlobalTime::GetTime();
    const BoxAdsSO* config = Config();
    ri = 0;
    cri = Vexor::Drivora2::IStoryProgress::Current().GetCurrentChapterIndex();
    rt = now + Engine::TimeSpan::FromHours(config ? config->ResetTime : 0.0);
    BuildRungs(false);
    // Needed when BuildRungs found no ladder and left the old rungs, with their flags, in place.
    for (AdsRewardData& rung : ards) rung.IsClaimed = false;
    wt = now - Engine::TimeSpan::FromHours(1);
    UserDataSaveData::Instance().Save();
}

void BoxAdsSaveData::ClaimReward(int index) {
    const std::vector<AdsRewardConfig>* ladder = Ladder();
    // Also guards the cast of the index below; nothing is sent or announced for a rung outside the
    // ladder.
    if (!ladder || index < 0 || index >= static_cast<int>(ladder->size())) return;
    (*ladder)[static_cast<std::size_t>(index)].Claim();
    OtherModules::Inventory::ItemInventory& inventory = OtherModules::Inventory::ItemInventory::Instance();
    inventory.SendWSCart({}, {}, true, true);
    inventory.PushEvent(OtherModules::Common::NotifyType::InventoryChanged);
}

bool BoxAdsSaveData::IsClaimedAll() const {
    const std::vector<AdsRewardConfig>* ladder = Ladder();
    // Compares ri with the ladder's length and does not look at the rungs' flags. An empty ladder
    // with ri at 0 gives true, a missing one false.
    return ladder && ri == static_cast<int>(ladder->size());
}

bool BoxAdsSaveData::CanWatchAds() const { return GlobalTime::GetTime() >= wt; }

Engine::Json BoxAdsSaveData::ToJson() const {
    Engine::Json rungs = Engine::Json::array();
    // Index and Config are left out because both follow from the rung's position.
    for (const AdsRewardData& rung : ards) rungs.push_back({{"IsClaimed", rung.IsClaimed}});
    return {{"rt", rt.ToRoundTripString()}, {"wt", wt.ToRoundTripString()}, {"ri", ri}, {"cri", cri},
            {"id", id}, {"cc", cc}, {"ards", rungs}};
}

void BoxAdsSaveData::FromJson(const Engine::Json& value) {
    if (!value.is_object()) throw Vexor::Drivora2::JsonFieldError("the ads box state is not an object");
    // Filled first and moved into place at the end, so a value that throws midway leaves the
    // present state untouched.
    BoxAdsSaveData read;
    if (JsonFields::Has(value, "rt")) read.rt = JsonFields::Date(value, "rt");
    if (JsonFields::Has(value, "wt")) read.wt = JsonFields::Date(value, "wt");
    JsonFields::ReadIfPresent(value, "ri", read.ri);
    JsonFields::ReadIfPresent(value, "cri", read.cri);
    JsonFields::ReadIfPresent(value, "id", read.id);
    JsonFields::ReadIfPresent(value, "cc", read.cc);
    if (JsonFields::Has(value, "ards"))
        for (const Engine::Json& rung : JsonFields::Array(value, "ards")) {
            AdsRewardData& data = read.ards.emplace_back();
            // The rung is already in the vector, so the first one gets 1 - 1 = 0. Config stays
            // unset until BuildRungs.
            data.Index = static_cast<int>(read.ards.size()) - 1;
            JsonFields::ReadIfPresent(rung, "IsClaimed", data.IsClaimed);
        }
    *this = std::move(read);
}

}  // namespace Vexor::Drivora
