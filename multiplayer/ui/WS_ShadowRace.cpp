/*
 * Sends the championship requests, turns their JSON answers into structs and keeps the last one of
 * each kind in static fields of WS_ShadowRace. GetInfo and RaceMap put up a waiting popup before
 * they send and take it down first thing in either callback, while the upload runs without one.
 * ShadowRacePort reads the kept answers and hands the race copies of them, so its lists are empty
 * until the matching request has succeeded and again after Reset. ShadowRunUploader passes a
 * recorded run on to the upload without callbacks.
 */
#include "multiplayer/ui/WS_ShadowRace.h"

#include <memory>

#include "app/common/JsonFields.h"
#include "app/screens/WaitingPopup.h"
#include "backend/rest/RestClient.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Log.h"
#include "engine/time/Routine.h"

namespace Vexor::Drivora2 {
namespace {

/// The waiting popup of one request: shown when made, hidden once, at the latest when the
/// request lets go of its callbacks (a reply that does not parse calls neither).
class WaitingShown {
public:
    WaitingShown() {
        if (PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr) popups->Show<WaitingPopup>();
    }
    ~WaitingShown() { Hide(); }
    // A copy's destructor would hide the popup while the request still runs, so the two callbacks
    // share one object through a shared_ptr instead.
    WaitingShown(const WaitingShown&) = delete;
    WaitingShown& operator=(const WaitingShown&) = delete;
    void Hide() {
        // Only the first call hides. Without the flag, the destructor of an answered request could
        // close the popup that OnSuccess has meanwhile put up for a second request.
        if (hidden) return;
        hidden = true;
        if (PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr) popups->Hide<WaitingPopup>();
    }

private:
    bool hidden = false;
};

/// The failure road of a request behind the waiting popup.
WSFail HideThen(const std::shared_ptr<WaitingShown>& waiting, WSFail onFail) {
    // The popup goes down before onFail runs, so a popup that onFail itself opens is not closed
    // again.
    return [waiting, onFail = std::move(onFail)](int code) {
        waiting->Hide();
        if (onFail) onFail(code);
    };
}

}  // namespace

void from_json(const Engine::Json& j, ChampionshipData& data) {
    data.remaningTime = JsonFields::Long(j, "remaningTime");
    JsonFields::ReadIfPresent(j, "day", data.day);
    // Cleared first, so that reading into a used struct replaces its lists instead of adding to
    // them.
    data.trackIndexArr.clear();
    for (const Engine::Json& index : JsonFields::Array(j, "trackIndexArr"))
        data.trackIndexArr.push_back(JsonFields::AsInt(index, "a race index"));
    data.leaderBoard.clear();
    for (const Engine::Json& rows : JsonFields::Array(j, "leaderBoard")) {
        if (!rows.is_array()) throw JsonFieldError("a chapter's leaderboard is not a list");
        data.leaderBoard.push_back(rows.get<std::vector<LeaderBoardItem>>());
    }
}

void from_json(const Engine::Json& j, ChampionShipRaceData& data) {
    data.listShadow.clear();
    for (const Engine::Json& run : JsonFields::Array(j, "listShadow")) {
        ChampionShipRaceData::PlayerData shadow;
        shadow.uid = JsonFields::Text(run, "uid");
        const std::string text = JsonFields::Text(run, "data");
        if (std::optional<std::vector<std::uint8_t>> bytes = Engine::Base64::Decode(text))
            shadow.data = std::move(*bytes);
        else
            Engine::Log::Warning("[WS_ShadowRace] the run of '{0}' is not Base64; its ghost will be skipped", shadow.uid);
        // Pushed even when the decoding failed: the list keeps the count and order of the answer,
        // and the broken run simply has empty bytes.
        data.listShadow.push_back(std::move(shadow));
    }
}

void WS_ShadowRace::GetInfo(std::function<void(const ChampionshipData&)> OnSuccess, WSFail OnFail) {
    auto waiting = std::make_shared<WaitingShown>();
    WSFacade::Send<Engine::Json>(
        "championship_getInfo", UidBody{WSFacade::UserID()}.ToJson(),
        [waiting, OnSuccess = std::move(OnSuccess)](const Engine::Json& reply) {
            waiting->Hide();
            // Returns before the assignment below, so an earlier answer stays kept.
            if (reply.is_null()) {
                Engine::Log::Warning("[WS_ShadowRace] championship_getInfo answered no data");
                return;
            }
            // The reply is parsed into a new value first; if that throws, the old answer stays.
            // OnSuccess gets a reference into the kept answer, so a caller that needs the data
            // beyond the next answer or a Reset must copy it.
            championshiopData = reply.get<ChampionshipData>();
            if (OnSuccess) OnSuccess(*championshiopData);
        },
        HideThen(waiting, std::move(OnFail)));
}

void WS_ShadowRace::RaceMap(int chapterIndex, int trackIndex, std::function<void(const ChampionShipRaceData&)> OnSuccess, WSFail OnFail) {
    auto waiting = std::make_shared<WaitingShown>();
    WSFacade::Send<Engine::Json>(
        "championship_raceMap", ChampionshipRaceMapBody{WSFacade::UserID(), chapterIndex, trackIndex}.ToJson(),
        [waiting, chapterIndex, OnSuccess = std::move(OnSuccess)](const Engine::Json& reply) {
            waiting->Hide();
            // Parsing comes before both assignments, so a reply that throws leaves the old runs
            // together with their old chapter.
            curChampionshiopData = reply.get<ChampionShipRaceData>();
            curChapterIndex = chapterIndex;
            if (OnSuccess) OnSuccess(*curChampionshiopData);
        },
        HideThen(waiting, std::move(OnFail)));
}

Engine::Json WS_ShadowRace::UploadBody(int chapterIndex, int trackIndex, float time, int order, int score, int result,
                                       const std::vector<std::uint8_t>& data) {
    return MakeBody("uid", WSFacade::UserID(), "chapterIndex", chapterIndex, "trackIndex", trackIndex, "time", time, "order", order,
                    "score", score, "result", result, "data", Text(Engine::Base64::Encode(data)));
}

void WS_ShadowRace::UploadAPI(int chapterIndex, int trackIndex, float time, int order, int score, int result,
                              const std::vector<std::uint8_t>& data, std::function<void()> OnSuccess, WSFail OnFail) {
    // Without a connection the run is dropped after the log line, and neither callback is called.
    const WSConnection* connection = WSConnection::Instance();
    if (!connection) {
        Engine::Log::Error("[WS_ShadowRace] no backend connection; the run of C{0} - M{1} is not uploaded", chapterIndex, trackIndex);
        return;
    }
    // One handler serves both failure arguments of PUT; the code is narrowed to int for WSFail.
    const Services::HTTP::RequestError failed = [OnFail](const std::string& response, std::int64_t code) {
        Engine::Log::Error("[WS_ShadowRace] upload failed: {0} {1}", code, Engine::Log::Excerpt(response));
        if (OnFail) OnFail(static_cast<int>(code));
    };
    // The body is built before the request starts, so the caller's bytes need not outlive this
    // call.
    Engine::Routines::Start(Services::HTTP::RestClient::PUT(
        connection->getURL() + "/championship/upload", UploadBody(chapterIndex, trackIndex, time, order, score, result, data),
        [OnSuccess](const std::string& reply) {
            Engine::Log::Info("[WS_ShadowRace] upload: {0}", Engine::Log::Excerpt(reply));
            if (OnSuccess) OnSuccess();
        },
        failed, failed, Services::HTTP::RequestOptionalArguments{false, false, false, true}));
}

void WS_ShadowRace::Reset() {
    // A request still under way is not cancelled; its reply fills these fields again.
    championshiopData.reset();
    curChampionshiopData.reset();
    curChapterIndex = -1;
}

void ShadowRunUploader::UploadAPI(const ShadowRunUpload& run) {
    WS_ShadowRace::UploadAPI(run.chapterIndex, run.trackIndex, run.time, run.order, run.score, static_cast<int>(run.result), run.data);
}

std::vector<ShadowData> ShadowRacePort::listShadow() {
    std::vector<ShadowData> shadows;
    if (!WS_ShadowRace::curChampionshiopData) return shadows;
    for (const ChampionShipRaceData::PlayerData& run : WS_ShadowRace::curChampionshiopData->listShadow)
        shadows.push_back({run.uid, run.data});
    return shadows;
}

// The failure handler is empty, so onData runs only after a stored answer; a failed or null reply
// is silent for the race.
void ShadowRacePort::GetInfo(std::function<void()> onData) {
    WS_ShadowRace::GetInfo(
        [onData = std::move(onData)](const ChampionshipData&) {
            if (onData) onData();
        },
        {});
}

std::vector<ShadowLeaderBoardEntry> ShadowRacePort::leaderBoard(int chapterIndex) {
    std::vector<ShadowLeaderBoardEntry> rows;
    const std::optional<ChampionshipData>& data = WS_ShadowRace::championshiopData;
    // No answer yet, a negative chapter and one past the end all give an empty list; with three
    // chapters kept, index 3 fails on 3 >= 3.
    if (!data || chapterIndex < 0 || static_cast<std::size_t>(chapterIndex) >= data->leaderBoard.size()) return rows;
    for (const LeaderBoardItem& item : data->leaderBoard[static_cast<std::size_t>(chapterIndex)]) rows.push_back({item.uid, item.time});
    return rows;
}

std::optional<GhostRecord> ShadowRacePort::ReadShadow(const ShadowData& shadow) { return ReadGhostRecord(shadow.data); }

}  // namespace Vexor::Drivora2
