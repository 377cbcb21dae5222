/*
 * Turns game moments into named events with text parameters. Each Log method builds its parameters
 * and passes them to LogEvent, which logs the name and appends the event to the recorded list.
 * Spending, earning, restarting, quitting and maintenance also send a readable line through
 * WriteLine to the installed receiver. Frame rates are reduced to a few fixed buckets before they
 * are reported, and level events share two helpers that turn 0-based indexes into 1-based numbers.
 */
#include "app/tracking/VexorTracking.h"

#include "app/tracking/ports/TrackingLines.h"

#include "engine/platform/Format.h"
#include "engine/platform/Log.h"

// The receiver is looked up for each line rather than kept, so one installed later gets the lines
// that follow.
void VexorTracking::WriteLine(const std::string& line) { Vexor::Drivora2::ITrackingLines::Current().Write(line); }

// The engine log gets just the name; the parameters are kept in the recorded list. That list grows
// with each event until ClearRecorded() empties it.
void VexorTracking::LogEvent(const std::string& eventName, std::vector<std::pair<std::string, std::string>> parameters) {
    Engine::Log::Info("[Tracking] {0}", eventName);
    recorded.push_back({eventName, std::move(parameters)});
}

void VexorTracking::LogSpendVirtualCurrency(std::int32_t itemId, std::int64_t value, const std::string& itemName,
                                            const std::string& position) {
    LogEvent("spend_virtual_currency", {{"virtual_currency_name", Engine::ToText(itemId)},
                                        {"value", Engine::ToText(value)},
                                        {"item_name", itemName},
                                        {"position", position}});
    WriteLine(Engine::Format("Spend virtual currency {0}:{1} name: {2} position: {3}", itemId, value, itemName, position));
}

void VexorTracking::LogDownloadAsset() { LogEvent("success_download_asset"); }

void VexorTracking::LogFallDownloadAsset() { LogEvent("fall_download_asset"); }
void VexorTracking::LogEarnVirtualCurrency(std::int32_t itemId, std::int64_t value, const std::string& position) {
    LogEvent("earn_virtual_currency",
             {{"virtual_currency_name", Engine::ToText(itemId)}, {"value", Engine::ToText(value)}, {"position", position}});
    WriteLine(Engine::Format("Earn virtual currency {0}:{1} position: {2}", itemId, value, position));
}

void VexorTracking::LogIngameFPS(int fps) {
    // The first matching limit wins, so a rate is mostly rounded up: 21 gives 30 and 41 gives 55.
    // From 56 on the bucket is 60, and anything at or below 20, even 0, gives 20.
    const int bucket = fps <= 20 ? 20 : fps <= 30 ? 30 : fps <= 40 ? 40 : fps < 56 ? 55 : 60;
    LogEvent("ingame_fps", {{"fps", Engine::ToText(bucket)}});
}

void VexorTracking::LogInGameTut(const std::string& step, float frameTime) {
    // A zero or negative frame time has no usable rate and counts as 60, which also avoids
    // dividing by zero.
    const float fps = frameTime > 0.0f ? 1.0f / frameTime : 60.0f;
    // These limits differ from those of LogIngameFPS. A frame time of 0.04 s is about 25 frames
    // per second and gives 25; 0.03 s is about 33 and gives 35; 0.025 s is about 40 and gives 40.
    // Above 50 the bucket is 60.
    const int bucket = fps <= 20.0f ? 20 : fps < 26.0f ? 25 : fps <= 30.0f ? 30 : fps < 36.0f ? 35 : fps <= 50.0f ? 40 : 60;
    LogEvent("tutorial_ingame_" + step, {{"fps", Engine::ToText(bucket)}});
}

namespace {
// Takes the track first, whereas LevelNumberParameters takes the chapter first. Both are plain
// ints, so the compiler will not notice swapped arguments.
std::vector<std::pair<std::string, std::string>> LevelParameters(int trackIndex, int chapterIndex) {
    return {{"level", Engine::ToText(trackIndex + 1)}, {"chapter", Engine::ToText(chapterIndex + 1)}};
}
std::vector<std::pair<std::string, std::string>> LevelNumberParameters(int chapterIndex, int trackIndex, const std::string& levelName,
                                                                       int levelCount, const std::string& levelType,
                                                                       const std::string& gameMode) {
    // Numbers levels continuously at eight per chapter: chapter index 2 and track index 3 give 2 *
    // 8 + 3 + 1 = 20. The numbers stay unique while the track index is 0 to 7; track index 8 of
    // chapter 0 would give 9, the same as the first track of chapter 1.
    return {{"level_number", Engine::ToText(chapterIndex * 8 + trackIndex + 1)},
            {"level_name", levelName},
            {"level_count", Engine::ToText(levelCount)},
            {"level_random", "false"},
            {"level_type", levelType},
            {"game_mode", gameMode}};
}
}  // namespace

void VexorTracking::LogFailLevel(int trackIndex, int chapterIndex) { LogEvent("fail_level", LevelParameters(trackIndex, chapterIndex)); }
void VexorTracking::LogCompleteLevel(int trackIndex, int chapterIndex) {
    LogEvent("complete_level", LevelParameters(trackIndex, chapterIndex));
}

void VexorTracking::LogRestartLevel(int trackIndex, int chapterIndex) {
    LogEvent("restart_level", LevelParameters(trackIndex, chapterIndex));
    // The line keeps the 0-based indexes while the event is 1-based: chapter index 0 and track
    // index 2 are reported as chapter 1, level 3, but written as "C0 M2".
    WriteLine(Engine::Format("Restart level C{0} M{1}", chapterIndex, trackIndex));
}

void VexorTracking::LogQuitLevel(int trackIndex, int chapterIndex) {
    LogEvent("quit_level", LevelParameters(trackIndex, chapterIndex));
    WriteLine(Engine::Format("Quit level C{0} M{1}", chapterIndex, trackIndex));
}

void VexorTracking::LogAppMetricaLevelStart(int chapterIndex, int trackIndex, const std::string& levelName, int levelCount,
                                            const std::string& levelType, const std::string& gameMode) {
    LogEvent("level_start", LevelNumberParameters(chapterIndex, trackIndex, levelName, levelCount, levelType, gameMode));
}

void VexorTracking::LogAppMetricaLevelFinish(int chapterIndex, int trackIndex, const std::string& levelName, int levelCount,
                                             const std::string& levelType, const std::string& gameMode, const std::string& result,
                                             int time) {
    // Built by the same helper as the start event, so both carry the same level parameters in the
    // same order; the result and time are appended after them.
    auto parameters = LevelNumberParameters(chapterIndex, trackIndex, levelName, levelCount, levelType, gameMode);
    parameters.emplace_back("result", result);
    parameters.emplace_back("time", Engine::ToText(time));
    LogEvent("level_finish", std::move(parameters));
}

void VexorTracking::LogFirstGameOpen() { LogEvent("first_game_open"); }

void VexorTracking::LogLevelup(std::int64_t level, std::int64_t score, const std::string& userId) {
    LogEvent("af_level_achieved", {{"af_level", Engine::ToText(level)}, {"af_score", Engine::ToText(score)}, {"af_user_id", userId}});
}

void VexorTracking::LogRewardedAd(const std::string& adType, const std::string& zone) {
    LogEvent("ads_reward", {{"ad_type", adType}, {"zone", zone}});
}

void VexorTracking::LogBuyBox() { LogEvent("buy_box"); }

void VexorTracking::LogBuyConsumer() { LogEvent("buy_consumer"); }

// The part becomes the end of the event name, not a parameter, so each part is its own event and a
// new part text creates a new event name.
void VexorTracking::LogMaintenance(const std::string& part, const std::string& classCar) {
    LogEvent("maintenance_" + part, {{"class", classCar}});
    WriteLine("Maintenance " + part + " class: " + classCar);
}

void VexorTracking::LogMaintenaceChassis(const std::string& classCar) { LogMaintenance("chassis", classCar); }
void VexorTracking::LogMaintenaceEngine(const std::string& classCar) { LogMaintenance("engine", classCar); }
void VexorTracking::LogMaintenaceOil(const std::string& classCar) { LogMaintenance("oil", classCar); }

void VexorTracking::LogPlayerLevelup(std::int64_t level, std::int64_t carId) {
    LogEvent("level_up", {{"level", Engine::ToText(level)}, {"character", Engine::ToText(carId)}});
}

void VexorTracking::LogShareGame(const std::string& description, const std::string& platform) {
    // One share yields two recorded events with identical parameters, so counting both names
    // together would double the shares.
    LogEvent("af_share", {{"af_description", description}, {"af_platform", platform}});
    LogEvent("share", {{"af_description", description}, {"af_platform", platform}});
}

void VexorTracking::LogUseCar(const std::string& classCar, std::int64_t idCar) {
    LogEvent("use_car", {{"class", classCar}, {"car", Engine::ToText(idCar)}});
}
