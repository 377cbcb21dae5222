// The looks of spawned cars: which look each car wears, the four look appliers, the instance-id
// rule, and the look texts of the story configuration.
#include <algorithm>
#include <cctype>

#include "app/account/GameManager.h"
#include "app/account/UserDataManager.h"
#include "core/base/RandomHelper.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "items/CarConfigSO.h"
#include "items/EquipmentCatalogues.h"
#include "race/IngameController.h"
#include "race/PlayModeNormal.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarModelDefine.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/CarLooks.h"
#include "race/ports/StoryRaces.h"
#include "race/track/LevelTrack.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::CarConfigSO;
using Vexor::Drivora::GameManager;
using Vexor::Lib::Helper::RandomHelper;

namespace {

/// The tutorial's first chapter boss race, whose rewards give the tutorial car's pattern.
constexpr int kSultanChapter = 0;
constexpr int kSultanRace = 4;

/// The item id of the reward at `index` of a race's boss rewards, or none.
std::optional<std::int64_t> BossReward(int chapter, int race, std::size_t index) {
    const std::optional<TrackModeConfig> config = IStoryRaces::Current().ConfiguredTrackMode(chapter, race);
    // Rewards are read by position, so index 1 needs a list of at least two. A shorter list and an
    // unconfigured race end the same way, logged and without a value, and the caller picks the
    // fallback.
    if (!config || config->BossRewards.size() <= index) {
        Engine::Log::Error("[Spawn] race {0}-{1} has no boss reward {2}", chapter, race, index);
        return std::nullopt;
    }
    return config->BossRewards[index];
}

/// The default rim of a car and that rim's default paint; none without a catalogue entry.
std::optional<std::pair<std::int64_t, std::int64_t>> DefaultRim(std::int64_t carId) {
    const CarConfigSO* catalogue = CarConfigSO::Instance();
    const Vexor::Drivora::SpecificCarSO* car = catalogue ? catalogue->GetCarByID(carId) : nullptr;
    // A car missing from the catalogue gives no pair at all, while a known car whose rim has no
    // entry still gives its rim id, with paint 0.
    if (!car) return std::nullopt;
    const std::int64_t rimId = car->CarsConfig.defaultCarWheelID;
    const CarRimSO* rims = CarRimSO::Instance();
    const WheelConfig* rim = rims ? rims->GetCarRimConfig(rimId) : nullptr;
    return std::pair{rimId, rim ? rim->defaultRimPaintID : std::int64_t{0}};
}

/// A look text read into a record; none (logged) when it does not read.
std::optional<UserCarCustomize> ReadLook(const std::optional<std::string>& text, const char* what) {
    if (!text) {
        Engine::Log::Error("[Spawn] the {0} has no look text; the model keeps its own look", what);
        return std::nullopt;
    }
    std::optional<UserCarCustomize> look = IRaceLooks::Current().ConvertData(*text);
    if (!look) Engine::Log::Error("[Spawn] the look text of the {0} does not read; the model keeps its own look", what);
    return look;
}

/// A look record's paints, pattern (when 0 or more), rims and wing on a car keyed by `carId`.
void ApplyLook(CarGarageCustomize& applier, const UserCarCustomize& look, std::int64_t carId) {
    // The pattern alone is held back when negative. Paints, rim and wing reach the applier as they
    // stand, including the -1 that other methods here write into a record. Rim and wing also need
    // the car id.
    applier.ForceChangeBody(look.paintId);
    if (look.patternId >= 0) applier.ForceChangePattern(look.patternId);
    applier.ForceChangeHood(look.paintHoodId);
    applier.ForceChangeRoof(look.paintRoofId);
    applier.ForceChangeRim(carId, look.rimId, look.rimColorId);
    applier.ForceChangeWing(carId, look.wingId);
}

std::string Lower(std::string text) {
    // std::tolower is undefined for most negative values, so each character goes through unsigned
    // char first; non-ASCII bytes are negative where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Reads a look leniently: keys match in any letter case, unknown keys are skipped, and a field
// whose value is not an integer keeps its default. {"PaintId": 12, "rimID": "7"} sets paintId to
// 12 and leaves rimId alone, because "7" is a string. Text that does not parse, or whose top level
// is not an object, gives none.
std::optional<UserCarCustomize> IRaceLooks::ConvertData(const std::string& text) {
    const std::optional<Engine::Json> json = Engine::ParseJson(text, "car look");
    if (!json || !json->is_object()) return std::nullopt;
    UserCarCustomize look;
    // Pairs each lower-case key with the record member it fills, so a new integer field needs one
    // more row here and no new branch below.
    const std::pair<const char*, std::int64_t UserCarCustomize::*> ids[] = {{"paintid", &UserCarCustomize::paintId},
                                                                            {"painthoodid", &UserCarCustomize::paintHoodId},
                                                                            {"paintroofid", &UserCarCustomize::paintRoofId},
                                                                            {"patternid", &UserCarCustomize::patternId},
                                                                            {"rimid", &UserCarCustomize::rimId},
                                                                            {"rimcolorid", &UserCarCustomize::rimColorId},
                                                                            {"wingid", &UserCarCustomize::wingId}};
    for (const auto& [key, value] : json->items()) {
        const std::string name = Lower(key);
        for (const auto& [field, member] : ids)
            if (name == field && value.is_number_integer()) look.*member = value.get<std::int64_t>();
        // The decal is kept as text: a string is taken as it is, null becomes empty, and another
        // kind of value, such as a nested object, is written back out as JSON.
        if (name == "decal") look.decal = value.is_string() ? value.get<std::string>() : (value.is_null() ? "" : Engine::DumpJson(value));
    }
    return look;
}

// Numbers cars that share a model by counting the other listed cars that already carry this id. If
// two others have it, this car gets instance 2; the first one gets 0. The result depends on the
// order in which cars are given their ids, so each car should pass through here as it is spawned.
void IngameController::SetCarIdWithInstance(CarModelDefine& define, std::int64_t carID) const {
    define.carID = carID;
    int sameModel = 0;
    for (const Engine::Ref<PlayerBehaviour>& driver : PlayerList) {
        const CarBehaviour* car = driver ? driver->Car.Get() : nullptr;
        const CarModelDefine* other = car ? car->GetComponent<CarModelDefine>() : nullptr;
        // The car being numbered may already be in PlayerList and has just been given the id, so
        // it must not count itself.
        if (other && other != &define && other->carID == carID) ++sameModel;
    }
    define.SetInstanceID(sameModel);
}

// Builds the tutorial car's look from the catalogues. Paints are -1, the pattern is the second
// boss reward of the race named above or -1, and the rim fields keep their defaults when the car
// has no catalogue entry.
UserCarCustomize IngameController::TutorialDefaultLook(std::int64_t carId) {
    UserCarCustomize built;
    built.paintId = built.paintHoodId = built.paintRoofId = -1;
    built.patternId = BossReward(kSultanChapter, kSultanRace, 1).value_or(-1);
    if (const auto rim = DefaultRim(carId)) {
        built.rimId = rim->first;
        built.rimColorId = rim->second;
    }
    const WingSpoilerSO* wings = WingSpoilerSO::Instance();
    const WingSpoilerConfig* wing = wings ? wings->GetWingConfig(kTutorialWingId) : nullptr;
    const bool excluded =
        wing && std::find(wing->Array_ExceptionCar.begin(), wing->Array_ExceptionCar.end(), carId) != wing->Array_ExceptionCar.end();
    // `excluded` is also false when there is no wing entry, so the missing entry is tested
    // separately before its id is read.
    built.wingId = !wing || excluded ? -1 : wing->Id();
    return built;
}

// Takes the tutorial car while the race tutorial shows, otherwise the car selected in the garage.
// The tutorial branch sets instance 0 directly instead of counting cars of the same model. Without
// a garage record the model id is still set, but no look is applied or stored.
void IngameController::ChoosePlayerLook(PlayerBehaviour& driver, CarGarageCustomize* look, CarModelDefine& define) {
    if (IRaceTutorial::Current().IsShowingTutorial(IRaceTutorial::kTutorialRace)) {
        const std::optional<StoryCar> tutorial = IStoryRaces::Current().TutorialCar();
        define.carID = tutorial ? tutorial->carId : driver.UserData.carID;
        define.SetInstanceID(0);
        std::optional<UserCarCustomize> record;
        if (tutorial && tutorial->lookText) record = ReadLook(tutorial->lookText, "tutorial car");
        // Reached both when the tutorial car has no look text and when its text does not read, so
        // the tutorial always has a record to apply.
        if (!record) record = TutorialDefaultLook(define.carID);
        ApplyNetworkCarCustomize(driver, look, *record, define);
        return;
    }
    const UserCar* selected = UserDataManager::Instance().CarGarage().GetSelectCarData();
    if (!selected) {
        Engine::Log::Warning("[Spawn] the garage has no record of the selected car; the player's model keeps its own look");
        SetCarIdWithInstance(define, driver.UserData.carID);
        return;
    }
    // The ids come first because ApplyNetworkCarCustomize reads both from `define`: the car id for
    // rim and wing, the instance id for the decal.
    SetCarIdWithInstance(define, selected->carId);
    ApplyNetworkCarCustomize(driver, look, selected->customize, define);
}

// Tries three sources in order: the race's boss rewards when `bossSultanC` is set, then the
// chapter boss's story car, then a random look. The first that fits ends the choice, so the flag
// wins over the track's mode.
void IngameController::ChooseBotLook(PlayerBehaviour& driver, CarGarageCustomize* look, CarModelDefine& define, bool bossSultanC) {
    const auto* target = dynamic_cast<const PlayModeTarget*>(CurrentPlayMode.Get());
    const bool isTarget = target && driver.Car && target->TargetCar.Get() == driver.Car.Get();
    const GameManager* game = GameManager::Instance();
    const int chapter = game ? game->ChapterIndex : 0;
    if (bossSultanC) {
        const int race = game ? game->RaceTrackIndex : 0;
        // Reward 0 is used as the car id and reward 1 as the pattern. Each falls back on its own,
        // to the driver's own car id and to -1.
        SetCarIdWithInstance(define, BossReward(chapter, race, 0).value_or(driver.UserData.carID));
        ApplyCarBossSultaC(driver, look, BossReward(chapter, race, 1).value_or(-1), define);
        return;
    }
    const auto* track = game ? dynamic_cast<const LevelTrack*>(game->TrackData) : nullptr;
    const RacingTrackMode mode = track ? track->Mode : RacingTrackMode::Normal;
    // In Boss mode each bot that gets here wears the boss's look. In WinEnemy mode that holds for
    // the target car alone, and the other bots go on to the random look.
    if (mode == RacingTrackMode::Boss || (mode == RacingTrackMode::WinEnemy && isTarget)) {
        Engine::Log::Info("Load customize xe Boss");
        const std::optional<StoryCar> boss = IStoryRaces::Current().ChapterBossCar(chapter);
        SetCarIdWithInstance(define, boss ? boss->carId : driver.UserData.carID);
        // The car id is already set at this point, so a boss without readable look text still
        // counts as its model; its look record is simply not replaced.
        if (const std::optional<UserCarCustomize> record = ReadLook(boss ? boss->lookText : std::nullopt, "chapter's boss"))
            ApplyNetworkCarCustomize(driver, look, *record, define);
        return;
    }
    SetCarIdWithInstance(define, driver.UserData.carID);
    // The random look keys rim and wing by UserData.carID, the same id just given to `define`, so
    // the two must stay equal.
    ApplyRandomCustomize(driver, look, isTarget);
}

void IngameController::ApplyNetworkCarCustomize(PlayerBehaviour& Player, CarGarageCustomize* CarCustomize, const UserCarCustomize& CarData,
                                                const CarModelDefine& CarDefine) {
    // The record is stored before the applier is checked, so the driver's data carries the look
    // even on a car that cannot show it.
    Player.UserData.CarData = CarData;
    if (CarCustomize) {
        ApplyLook(*CarCustomize, CarData, CarDefine.carID);
    } else {
        Engine::Log::Warning("[Spawn] the car of {0} has no look applier; only its record takes the look", Player.Name);
    }
    // Uses the instance id, so SetInstanceID must have run on the definition before this call.
    IRaceLooks::Current().ApplyCustomizeDecal(CarData, CarDefine.instanceID, false);
}

// Stores and applies a look like ApplyNetworkCarCustomize, but takes the car id directly, passes
// the decal with instance 0 and a true flag, and skips a missing applier without logging.
void IngameController::ApplyCarCustomizeData(PlayerBehaviour& Player, CarGarageCustomize* CarCustomize, std::int64_t carId,
                                             const UserCarCustomize& Customize) {
    Player.UserData.CarData = Customize;
    if (CarCustomize) ApplyLook(*CarCustomize, Customize, carId);
    IRaceLooks::Current().ApplyCustomizeDecal(Customize, 0, true);
}

// Dresses the car in its default rim and the given pattern, with hood and roof at -1. Body paint
// and wing are not sent to the applier, so the model keeps its own, and no decal is applied.
void IngameController::ApplyCarBossSultaC(PlayerBehaviour& Player, CarGarageCustomize* CarCustomize, std::int64_t patternID,
                                          const CarModelDefine& CarDefine) {
    UserCarCustomize record;
    record.patternId = patternID;
    record.paintHoodId = record.paintRoofId = -1;
    if (const auto rim = DefaultRim(CarDefine.carID)) {
        record.rimId = rim->first;
        record.rimColorId = rim->second;
    }
    Player.UserData.CarData = record;
    if (!CarCustomize) return;
    CarCustomize->ForceChangePattern(record.patternId);
    CarCustomize->ForceChangeHood(-1);
    CarCustomize->ForceChangeRoof(-1);
    CarCustomize->ForceChangeRim(CarDefine.carID, record.rimId, record.rimColorId);
}

void IngameController::ApplyRandomCustomize(PlayerBehaviour& Player, CarGarageCustomize* CarCustomize, bool isTarget) {
    // A reference into the driver's data: each assignment below changes the stored record at once.
    // The reset clears an earlier look, so a part whose draw fails is left at its default.
    UserCarCustomize& record = Player.UserData.CarData;
    record = UserCarCustomize();
    IRaceLooks& looks = IRaceLooks::Current();
    // The target car is given a pattern and no paint. Other cars get the reverse: pattern -1 in
    // the record and one drawn paint shared by body, hood and roof.
    if (isTarget) {
        if (const std::optional<std::int64_t> pattern = looks.GetRandomPattern()) {
            record.patternId = *pattern;
            if (CarCustomize) CarCustomize->ForceChangePattern(*pattern);
        } else {
            Engine::Log::Warning("[Spawn] no pattern to draw for {0}", Player.Name);
        }
    } else {
        record.patternId = -1;
        if (const std::optional<std::int64_t> paint = looks.GetRandomPaintColor()) {
            record.paintId = *paint;
            if (CarCustomize) {
                CarCustomize->ForceChangeBody(*paint);
                CarCustomize->ForceChangeHood(*paint);
                CarCustomize->ForceChangeRoof(*paint);
            }
        } else {
            Engine::Log::Warning("[Spawn] no paint to draw for {0}", Player.Name);
        }
    }

    // Draws among downloaded rims alone, so the chosen one has its assets at hand. With none
    // downloaded the record's rim fields stay at their defaults.
    std::vector<WheelConfig*> rims;
    if (const CarRimSO* catalogue = CarRimSO::Instance())
        for (WheelConfig* rim : catalogue->Rims())
            if (rim->RimAaData.WasDownloaded()) rims.push_back(rim);
    if (const std::optional<WheelConfig*> rim = RandomHelper::RandomInCollection(rims)) {
        record.rimId = (*rim)->Id();
        record.rimColorId = (*rim)->defaultRimPaintID;
        if (CarCustomize) CarCustomize->ForceChangeRim(Player.UserData.carID, record.rimId, record.rimColorId);
    } else {
        Engine::Log::Warning("[Spawn] no downloaded rim to draw for {0}", Player.Name);
    }

    // An even draw: no wing change, or a downloaded wing unless it excludes the car.
    if (Engine::Random::Range(0, 2) == 1) {
        record.wingId = -1;
        return;
    }
    std::vector<WingSpoilerConfig*> wings;
    if (const WingSpoilerSO* catalogue = WingSpoilerSO::Instance())
        for (WingSpoilerConfig* wing : catalogue->Wings())
            if (wing->AaData.WasDownloaded()) wings.push_back(wing);
    const std::optional<WingSpoilerConfig*> wing = RandomHelper::RandomInCollection(wings);
    // The conditional yields a temporary list, which the const reference keeps alive until the
    // function ends. Without a wing it is empty.
    const auto& exceptions = wing ? (*wing)->Array_ExceptionCar : std::vector<std::int64_t>{};
    // An excluded wing is not drawn again; the car goes without. If one of four downloaded wings
    // excludes the car, a wing appears in about 0.5 * 3/4, or 37.5%, of spawns.
    if (!wing || std::find(exceptions.begin(), exceptions.end(), Player.UserData.carID) != exceptions.end()) {
        record.wingId = -1;
        return;
    }
    record.wingId = (*wing)->Id();
    if (CarCustomize) CarCustomize->ForceChangeWing(Player.UserData.carID, record.wingId);
}

}  // namespace Vexor::Drivora2
