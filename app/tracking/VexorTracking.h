#pragma once
// The tracking facade every feature reports game moments through. Until the analytics services
// exist it logs and records each event, and writes its human-readable lines to a settable sink.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/LibSingleton.h"

/// One reported event: its name and its parameters as texts, in the order added.
struct TrackedEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    bool operator==(const TrackedEvent&) const = default;
};

/// Reports game moments; safe to call at any time, also offline. Each Log… operation names one
/// moment (features add theirs as they arrive).
class VexorTracking : public Vexor::Lib::Singleton<VexorTracking> {
public:
    /// The general entry: reports an event with its parameters.
    void LogEvent(const std::string& eventName, std::vector<std::pair<std::string, std::string>> parameters = {});

    /// Cash or diamonds were spent: "spend_virtual_currency" with "virtual_currency_name" (the
    /// currency item id), "value", "item_name" and "position", and the line "Spend virtual
    /// currency {0}:{1} name: {2} position: {3}".
    void LogSpendVirtualCurrency(std::int32_t itemId, std::int64_t value, const std::string& itemName, const std::string& position);

    /// "success_download_asset": a content download finished, or had nothing to fetch.
    void LogDownloadAsset();
    /// "fall_download_asset": a content size query or download failed, or the player declined or gave up.
    void LogFallDownloadAsset();
    /// Cash, diamonds or another item were granted: "earn_virtual_currency" with
    /// "virtual_currency_name" (the item id), "value" and "position", and the line "Earn virtual
    /// currency {0}:{1} position: {2}".
    void LogEarnVirtualCurrency(std::int32_t itemId, std::int64_t value, const std::string& position);

    /// "first_game_open": the first start of this installation.
    void LogFirstGameOpen();
    /// "af_level_achieved" with "af_level" (the new level), "af_score" (the experience after the
    /// gain) and "af_user_id" (the backend user id): the player reached level 2.
    void LogLevelup(std::int64_t level, std::int64_t score, const std::string& userId);
    /// A rewarded ad is shown: "ads_reward" with "ad_type" and "zone" (the placement).
    void LogRewardedAd(const std::string& adType, const std::string& zone);
    /// "buy_box": a key box is opened.
    void LogBuyBox();
    /// "buy_consumer": consumables are bought.
    void LogBuyConsumer();
    /// A car part is repaired: "maintenance_chassis", "maintenance_engine" or "maintenance_oil"
    /// with "class" (the car tier's member name), and the line "Maintenance <part> class: <class>".
    void LogMaintenaceChassis(const std::string& classCar);
    void LogMaintenaceEngine(const std::string& classCar);
    void LogMaintenaceOil(const std::string& classCar);
    /// The player's level rose: "level_up" with "level" and "character" (the selected car id).
    void LogPlayerLevelup(std::int64_t level, std::int64_t carId);
    /// A screenshot is shared: "af_share" and "share", each with "af_description" and "af_platform".
    void LogShareGame(const std::string& description, const std::string& platform);
    /// A race's frame-rate sample: "ingame_fps" with "fps" bucketed to 20, 30, 40, 55 or 60.
    void LogIngameFPS(int fps);
    /// A step of the first-race tutorial: "tutorial_ingame_" + step with "fps", 1 / `frameTime` (s)
    /// bucketed to 20, 25, 30, 35, 40 or 60.
    void LogInGameTut(const std::string& step, float frameTime);
    /// The lost connection is being restored at `location`: "reconnection".
    void LogReconnection(const std::string& location) { LogEvent("reconnection", {{"location", location}}); }
    /// Signing in again failed at `location`: "fall_resume_connection".
    void LogFallResumeConnection(const std::string& location) { LogEvent("fall_resume_connection", {{"location", location}}); }
    /// Loading the profile again failed at `location`: "fall_resume_profile".
    void LogFallResumeProfile(const std::string& location) { LogEvent("fall_resume_profile", {{"location", location}}); }
    /// A story race is lost or won: "fail_level" or "complete_level" with "level" (track index + 1)
    /// and "chapter" (chapter index + 1).
    void LogFailLevel(int trackIndex, int chapterIndex);
    void LogCompleteLevel(int trackIndex, int chapterIndex);
    /// A race is restarted or a story race quit from the pause screen: "restart_level" or
    /// "quit_level" with "level" and "chapter" as above, and the line "Restart level C{0} M{1}" or
    /// "Quit level C{0} M{1}" with the 0-based chapter and track.
    void LogRestartLevel(int trackIndex, int chapterIndex);
    void LogQuitLevel(int trackIndex, int chapterIndex);
    /// A story level starts (the backend answered its play count): "level_start" with
    /// "level_number" (chapter index x 8 + track index + 1), "level_name", "level_count",
    /// "level_random" false, "level_type" and "game_mode".
    void LogAppMetricaLevelStart(int chapterIndex, int trackIndex, const std::string& levelName, int levelCount,
                                 const std::string& levelType, const std::string& gameMode);
    /// A story level ends: "level_finish" with the parameters of "level_start", then "result" ("win",
    /// "lose", "restart", "leave" or "game_closed") and "time" (whole seconds since its start).
    void LogAppMetricaLevelFinish(int chapterIndex, int trackIndex, const std::string& levelName, int levelCount,
                                  const std::string& levelType, const std::string& gameMode, const std::string& result, int time);
    /// A car is selected: "use_car" with "class" (the tier's member name) and "car".
    void LogUseCar(const std::string& classCar, std::int64_t idCar);

    /// The facade's own preload, then its sinks' (none are connected yet: nothing to do).
    void Preload() {}
    /// Start-up moments, each without parameters: "initialize_game_00" (logo done),
    /// "initialize_game_01" (a set-up run done), "initialize_game_02" (hand-over to the login
    /// screen), "fail_initialize_game", "fail_first_connection", "server_connected",
    /// "fail_get_config", "force_update", "maintenance", "fail_addressable" and, to the
    /// attribution sink only, "fall_load_asset".
    void LogInitializeGame00() { LogEvent("initialize_game_00"); }
    void LogInitializeGame01() { LogEvent("initialize_game_01"); }
    void LogInitializeGame02() { LogEvent("initialize_game_02"); }
    void LogFallInitializeGame() { LogEvent("fail_initialize_game"); }
    void LogFailFirstConnection() { LogEvent("fail_first_connection"); }
    void LogServerConnected() { LogEvent("server_connected"); }
    void LogFailGetConfig() { LogEvent("fail_get_config"); }
    void LogForceUpdate() { LogEvent("force_update"); }
    void LogForceMaintenance() { LogEvent("maintenance"); }
    void LogFailAddressable() { LogEvent("fail_addressable"); }
    void LogFailLoadAsset() { LogEvent("fall_load_asset"); }
    /// "start_game": the app was opened by the player.
    void LogStartGame() { LogEvent("start_game"); }
    /// "start_game_notification": the app was opened from a notification.
    void LogStartGameNotification() { LogEvent("start_game_notification"); }
    /// "tutorial_completion" with "user_id": every tutorial is done.
    void LogTutorialCompletion(const std::string& userId) { LogEvent("tutorial_completion", {{"user_id", userId}}); }
    /// "first_game_finish_all_tutorial": the first game in which every tutorial was done.
    void LogFirstGameFinishAllTutorial() { LogEvent("first_game_finish_all_tutorial"); }

    // The login screen and the entry into the game.
    void LogEnterLogin() { LogEvent("enter_login_scene"); }
    void LogShowQIDLogin() { LogEvent("show_qid"); }
    void LogFailLoginQID() { LogEvent("qid_login_error"); }
    /// "login_failed_" + tag.
    void LogLoginError(const std::string& tag) { LogEvent("login_failed_" + tag); }
    /// "login_" + tag + "_success".
    void LogLoginIDSuccess(const std::string& tag) { LogEvent("login_" + tag + "_success"); }
    /// "link_" + tag + "_failed".
    void LogLinkAccountError(const std::string& tag) { LogEvent("link_" + tag + "_failed"); }
    void LogSelectServer() { LogEvent("select_server"); }
    void LogFailListServer() { LogEvent("fail_list_server"); }
    void LogServerShutdown() { LogEvent("server_shutdown"); }
    void LogSignIn() { LogEvent("request_signin"); }
    void LogFailSignIn() { LogEvent("fail_signin"); }
    /// The attribution event of entering the game.
    void LogEnterGame() { LogEvent("login_game"); }
    void LogFailLoadProfile() { LogEvent("fail_profile"); }
    void LogBeginLoadProfile() { LogEvent("begin_load_profile"); }
    void LogFinishLogin() { LogEvent("finish_login"); }
    void LogFailLoadEvent() { LogEvent("fail_load_event"); }
    void LogFinishSceneLogin() { LogEvent("finish_scene_login"); }

    /// Every event reported since the last ClearRecorded, oldest first.
    const std::vector<TrackedEvent>& Recorded() const { return recorded; }
    /// Forgets the recorded events.
    void ClearRecorded() { recorded.clear(); }

protected:
    /// Writes one human-readable line through the sink.
    static void WriteLine(const std::string& line);

private:
    void LogMaintenance(const std::string& part, const std::string& classCar);

    std::vector<TrackedEvent> recorded;
};
