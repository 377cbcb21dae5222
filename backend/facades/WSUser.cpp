/*
 * Sends the account requests of the signed-in player and copies the replies into the profile, the
 * saved records and the avatar list. LoadUserProfile comes first, after sign-in: it stores the
 * user ID that the later requests put into their bodies. Most methods build a body, send it and
 * change local data only in the success callback. Tutorial, daily reward and offer saves take
 * another path through SendSave, which keeps the text of a failed newest send until a later
 * LoadUserProfile sends it again. A profile without a known location also starts a web lookup of
 * the player's country in the background.
 */
#include "backend/facades/WSUser.h"

#include <arpa/inet.h>

#include <map>
#include <optional>

#include "app/account/AvatarSO.h"
#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "app/common/RecordReader.h"
#include "core/base/EventDispatcher.h"
#include "engine/platform/Settings.h"
#include "engine/time/Routine.h"
#include "engine/web/HttpClient.h"

namespace Vexor::Drivora2 {
namespace {

// Used when the settings hold no "ip_lookup_url" or "geo_lookup_url".
constexpr const char* kDefaultIpLookup = "https://ip-lookup.drivora.example";
constexpr const char* kDefaultGeoLookup = "https://geo-lookup.drivora.example";
constexpr double kLookupTimeout = 10.0;  // s for each lookup request

// ---- account saves kept after a failure ----

/// The newest send of one save event, and its text when that send failed.
struct KeptSave {
    // Number of the newest send; the first send of an event gets 1, so 0 means that nothing has
    // been sent since the entry was made.
    std::uint64_t latest = 0;
    std::optional<std::string> failedText;
};

// One entry per event name, shared by the sends, their callbacks and WSUser::KeptSaves. The map is
// created on first use, so it does not depend on the order in which other statics are set up.
std::map<std::string, KeptSave>& Kept() {
    static std::map<std::string, KeptSave> kept;
    return kept;
}

// Builds the body anew for each send, so a save that is sent again carries the user ID of that
// moment. An event other than the first two gets the offer data body; a further kind of kept save
// needs its own branch here.
Engine::Json SaveBody(const std::string& event, const std::string& text) {
    const Text userId = WSFacade::UserID();
    if (event == "saveTutorial") return SaveTutorialBody{userId, text}.ToJson();
    if (event == "saveDailyReward") return SaveDailyRewardBody{userId, text}.ToJson();
    return SaveOfferDataBody{userId, text}.ToJson();
}

/// Sends a save whose outcome no caller waits for; only the newest send of an event decides
/// whether its text is kept for sending again.
void SendSave(const std::string& event, const std::string& text) {
    // Each send remembers its number, and its callbacks act only while that number is still the
    // newest. If send 1 fails after send 2 has started, latest is 2 and the older text is not
    // kept. If send 1 fails first, its text stays until send 2 succeeds and clears it, or fails
    // and replaces it.
    const std::uint64_t send = ++Kept()[event].latest;
    WSFacade::Send<Engine::Json>(
        event, SaveBody(event, text),
        [event, send](const Engine::Json&) {
            KeptSave& k = Kept()[event];
            if (k.latest == send) k.failedText.reset();
        },
        [event, send, text](int code) {
            KeptSave& k = Kept()[event];
            if (k.latest != send) return;
            k.failedText = text;
            Engine::Log::Warning("[WS-User] {0} failed ({1}); kept to send again", event, code);
        });
}

void ResendKeptSaves() {
    // Runs over the copy that KeptSaves returns. SendSave's callbacks reset and replace the stored
    // texts, so a reference into the map could lose its string while it is being sent.
    for (const auto& [event, text] : WSUser::KeptSaves()) SendSave(event, text);
}

// ---- profile ----

/// The profile keys of a "getUserProfile" reply, over a profile `P` (const or not).
template <typename P>
struct ProfileReply {
    P& profile;
    // The order of these calls is relied on: ReadProfile runs the list once over an empty profile
    // and once over the real one, and pairs the members by position. A new key added here is
    // covered by both passes.
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        P& p = self.profile;
        field("username", p.name, kOptional);
        field("level", p.level, kOptional);
        field("exp", p.exp, kOptional);
        field("mmr", p.mmr, kOptional);
        field("cash", p.cash, kOptional);
        field("diamond", p.diamond, kOptional);
        field("selectCarId", p.selectCarId, kOptional);
        field("selectGender", p.selectGender, kOptional);
        field("trophy", p.trophy, kOptional);
        field("highestTrophy", p.highestTrophy, kOptional);
        field("selectAvatar", p.selectAvatar, kOptional);
        field("location", p.location, kOptional);
        field("olderQID", p.olderQID, kOptional);
        field("status", p.status, kOptional);
    }
};

/// The reply's profile keys into `profile`. A missing key but "status" gives the empty model's
/// value, with a warning, so that the rest of the answer still loads ("status" then stays); a value
/// of another kind throws JsonFieldError (a malformed reply).
void ReadProfile(const Engine::Json& reply, UserProfile& profile) {
    const UserProfile empty = UserDataManager::EmptyProfile();
    // Addresses of the members of `empty`, in the order of the field list: entry 0 is the name,
    // entry 1 the level. They stay valid because `empty` lives until the function returns.
    std::vector<const void*> emptyValues;
    ProfileReply<const UserProfile> emptyForm{empty};
    ProfileReply<const UserProfile>::Fields(emptyForm, [&](const char*, const auto& member, auto&&...) { emptyValues.push_back(&member); });
    std::size_t index = 0;
    ProfileReply<UserProfile> form{profile};
    ProfileReply<UserProfile>::Fields(form, [&](const char* key, auto& member, auto&&...) {
        // The index advances for each field, also for those the reply holds, or the later pairs
        // would shift. With "username" present and "level" missing, the first call uses entry 0
        // and returns, and the second takes entry 1, the empty level. The cast is correct because
        // both passes visit the same member, so the types match.
        const auto& emptyValue = *static_cast<const std::decay_t<decltype(member)>*>(emptyValues[index++]);
        if (JsonFields::Has(reply, key) || std::string_view(key) == "status") return;
        Engine::Log::Warning("[WS-User] getUserProfile has no \"{0}\"; the profile takes the empty value", key);
        member = emptyValue;
    });
    // Runs after the empty values are in place and overwrites the members whose keys are present.
    // It can throw with `profile` partly changed, so callers should pass a copy, as GetUserProfile
    // does.
    Vexor::Utilities::JsonForm::ReadInto(reply, form, Vexor::Utilities::JsonForm::ReadPolicy::Strict, "the profile");
}

/// The text of a record key when the reply holds it.
std::optional<std::string> RecordText(const Engine::Json& reply, const char* key) {
    // Keeps a missing key apart from an empty text, because LoadText treats them differently.
    if (!JsonFields::Has(reply, key)) return std::nullopt;
    return JsonFields::Text(reply, key);
}

// Three cases: no text leaves the record as it is, an empty text sets its default data through
// `setDefault`, and other text is loaded. The default is passed in because the record types do not
// share one method for it.
template <typename Record, typename Default>
void LoadText(const std::optional<std::string>& text, Record& record, Default setDefault) {
    if (!text) return;
    if (text->empty())
        setDefault(record);
    else
        record.Load(*text);
}

void ReplaceAvatars(const Engine::Json& reply) {
    // The ids are gathered in full before the catalogue is touched, so an entry that cannot be
    // read leaves the present list unchanged.
    std::vector<std::int64_t> ids;
    for (const Engine::Json& id : JsonFields::Array(reply, "avatars")) ids.push_back(JsonFields::AsLong(id, "avatars"));
    AvatarSO* avatars = Vexor::Lib::DataAsset::FindFirst<AvatarSO>();
    if (!avatars) {
        Engine::Log::Error("[WS-User] no avatar catalogue is loaded; the unlocked avatars are not kept");
        return;
    }
    // The reply is the complete list, not an addition: an avatar that is absent from it is no
    // longer unlocked here. Without a catalogue the ids are dropped, yet SendForAvatars still
    // reports success, because the backend did accept the request.
    avatars->avatarIDs = std::move(ids);
}

/// Sends an event whose reply's "avatars" replace the unlocked avatar list.
bool SendForAvatars(const std::string& event, Engine::Json body, WSDone success, WSFail failure) {
    return WSFacade::Send<JObject>(
        event, std::move(body),
        [success = std::move(success)](const JObject& reply) {
            ReplaceAvatars(reply.value);
            if (success) success();
        },
        std::move(failure));
}

// ---- location lookup ----

std::string Trimmed(const std::string& text) {
    // Removes blanks, tabs and line ends from both sides. For " ab \n" the first kept position is
    // 1 and the last is 2, so two characters are taken. A text of nothing but such characters
    // gives an empty string, which IsIpAddress then refuses.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The text must be an IPv4 or IPv6 address as a whole; a host name or an error page gives false.
// The buffer has the size of an IPv6 address and so also holds the shorter IPv4 form. Its content
// is not used, only whether the parse worked.
bool IsIpAddress(const std::string& text) {
    unsigned char buffer[sizeof(in6_addr)];
    return ::inet_pton(AF_INET, text.c_str(), buffer) == 1 || ::inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

/// GETs a URL and waits for the answer; nullopt (logged) on a transport error or an HTTP error status.
struct HttpGet {
    std::shared_ptr<Engine::HttpTransfer> transfer;
    // Sends the request at once. The caller must wait until Done() is true before it asks for
    // Body(), since the response is complete only then.
    explicit HttpGet(const std::string& url) {
        Engine::HttpRequest request;
        request.url = url;
        request.timeoutSeconds = kLookupTimeout;
        transfer = Engine::HttpClient::Send(std::move(request));
    }
    bool Done() const { return transfer->IsDone(); }
    std::optional<std::string> Body(const char* what) const {
        const Engine::HttpResponse& r = transfer->Response();
        if (r.IsTransportError()) {
            Engine::Log::Warning("[WS-User] {0} failed: {1}", what, r.transportError);
            return std::nullopt;
        }
        if (r.status >= 400) {
            Engine::Log::Warning("[WS-User] {0} failed: HTTP {1}", what, r.status);
            return std::nullopt;
        }
        return r.body;
    }
};

// Two requests in turn: the first answers the public address, the second the country of that
// address. A failed step ends the routine after a log entry and without the callback, so a caller
// must not wait for it. The callback is taken by value because the routine outlives the call that
// started it.
Engine::Routine LookUpLocation(std::function<void(const std::string&)> callback) {
    const HttpGet ip(Engine::Settings::GetString("ip_lookup_url", kDefaultIpLookup));
    while (!ip.Done()) co_await Engine::NextFrame();
    const std::optional<std::string> answer = ip.Body("the public address lookup");
    if (!answer) co_return;
    Engine::Log::Info("[WS-User] public address: {0}", Engine::Log::Excerpt(*answer));
    const std::string address = Trimmed(*answer);
    // The answer becomes part of the next URL, so anything but a plain address must stop here.
    if (!IsIpAddress(address)) {
        Engine::Log::Warning("[WS-User] the public address lookup answered no IP address; the location stays");
        co_return;
    }
    const HttpGet geo(Engine::Settings::GetString("geo_lookup_url", kDefaultGeoLookup) + "/json/" + address);
    while (!geo.Done()) co_await Engine::NextFrame();
    const std::optional<std::string> body = geo.Body("the geolocation lookup");
    if (!body) co_return;
    const std::optional<Engine::Json> json = Engine::ParseJson(*body, "the geolocation answer");
    // The service reports its outcome inside the body, so a good HTTP status is not enough. A
    // missing "status" reads as empty and counts as a failure.
    if (!json || Engine::JsonGet(*json, "status", "") != "success") {
        Engine::Log::Warning("[WS-User] the geolocation lookup did not succeed");
        co_return;
    }
    // A missing "country" reaches the callback as an empty string; GetUserProfile's callback
    // checks for that.
    if (callback) callback(Engine::JsonGet(*json, "country", ""));
}

}  // namespace

// Both members are always assigned, so a key missing from the reply gives an empty string and not
// a value left over in the record.
void from_json(const Engine::Json& j, DTOUserLocation& record) {
    record.userId = JsonFields::Has(j, "userId") ? JsonFields::Text(j, "userId") : std::string();
    record.location = JsonFields::Has(j, "location") ? JsonFields::Text(j, "location") : std::string();
}

bool WSUser::LoadUserProfile(const std::string&, const std::string&, const std::string& username, const std::string& qidUserName,
                             const std::string& qidPhone, std::function<void(const std::string&)> success, WSFail failure) {
    WSConnection* connection = WSConnection::Instance();
    Text qid, session;
    // Sign-in must have stored the QID and the session before this point, as they are read back
    // from the connection here. Without a connection both go out empty.
    if (connection) {
        connection->SetUserName(username);
        connection->SetQIDUserName(qidUserName);
        connection->SetQIDPhone(qidPhone);
        qid = connection->QID();
        session = connection->Session();
    }
    const LoadUserProfileBody body{qid, session, username, qidUserName, qidPhone};
    return WSFacade::Send<JObject>(
        "loadUserProfile", body.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            Engine::Log::Info("LoadUserProfile {0}", Engine::Log::Excerpt(Engine::DumpJson(reply.value)));
            const std::string userId = JsonFields::Text(reply.value, "id");
            if (WSConnection* c = WSConnection::Instance()) {
                c->SetUserID(userId);
                c->SetIsSignIn(true);
            }
            // The place of this call matters twice. It follows SetUserID because the bodies are
            // built with the current user ID, and it precedes the callback so that a save the
            // callback makes gets a higher send number than the older text sent here.
            ResendKeptSaves();
            if (success) success(userId);
        },
        std::move(failure));
}

bool WSUser::CheckAccountExist(const std::string& qid, std::function<void(int, const std::string&)> success, WSFail failure) {
    return WSFacade::Send<JObject>(
        "checkAccountExist", QidBody{qid}.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            const std::int32_t result = JsonFields::Int(reply.value, "result");
            // The id is read only for result 1. Any other result is passed on with an empty id, so
            // the callback should look at the result first.
            const std::string id = result == 1 ? JsonFields::Text(reply.value, "id") : std::string();
            if (success) success(result, id);
        },
        std::move(failure));
}

bool WSUser::ConvertAccount(const std::string& qid, const std::string& userId, const std::string& newUserId, WSDone success,
                            WSFail failure) {
    return WSFacade::Send<Engine::Json>(
        "convertOldAccount", ConvertOldAccountBody{qid, userId, newUserId}.ToJson(),
        [success = std::move(success)](const Engine::Json&) {
            if (success) success();
        },
        std::move(failure));
}

bool WSUser::SetUserName(const std::string& username, WSDone success, WSFail failure) {
    return WSFacade::Send<JObject>(
        "setUsername", SetUsernameBody{WSFacade::UserID(), username}.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            // Takes the name from the reply rather than the one requested, so both local copies
            // hold what the backend answered.
            const std::string name = JsonFields::Text(reply.value, "username");
            UserDataManager::Instance().Profile().name = name;
            SaveDataManager::Instance().userProfile.SetUserName(name, false);
            // Dispatched after the profile and the saved profile have the new name, so that a
            // listener reading either one does not see the old name.
            Vexor::Lib::Common::EventDispatcher::Instance().Dispatch<Vexor::Lib::Common::EventKey::OnProfileUserChanged>();
            if (success) success();
        },
        std::move(failure));
}

bool WSUser::UpdateUserXP(std::int64_t level, std::int64_t xp, WSDone success, WSFail failure) {
    return WSFacade::Send<Engine::Json>(
        "updateUserXP", UpdateUserXPBody{WSFacade::UserID(), level, xp}.ToJson(),
        [level, xp, success = std::move(success)](const Engine::Json&) {
            // The reply's content is not read: the level and XP that were sent are captured and
            // stored once the backend accepts them. After a failure the profile keeps its old
            // values.
            UserProfile& profile = UserDataManager::Instance().Profile();
            profile.level = level;
            profile.exp = xp;
            if (success) success();
        },
        std::move(failure));
}

bool WSUser::GetUserProfile(WSDone success, WSFail failure) {
    return WSFacade::Send<JObject>(
        "getUserProfile", UserIdBody{WSFacade::UserID()}.ToJson(),
        [success = std::move(success)](const JObject& r) {
            const Engine::Json& reply = r.value;
            // The whole reply is read before anything changes: a value of the wrong kind throws
            // (a malformed reply) and leaves the profile and the records as they were.
            UserProfile p = UserDataManager::Instance().Profile();
            // Works on the copy `p`, so a throw in here or in the record reads below never reaches
            // the stored profile.
            ReadProfile(reply, p);
            const std::optional<std::string> tutorial = RecordText(reply, "tutorial"), battlepass = RecordText(reply, "battlepass"),
                                             dailyReward = RecordText(reply, "dailyReward"), offerData = RecordText(reply, "offerData");

            // From here on the stored data changes: first the profile, then each record whose key
            // was in the reply.
            UserDataManager::Instance().Profile() = p;
            SaveDataManager& save = SaveDataManager::Instance();
            LoadText(tutorial, save.userTutorial, [](Vexor::Drivora::UserTutorial& t) { t.SetDefaultData(); });
            LoadText(battlepass, save.battlePassData, [](BattlePassData& b) { b.SetDefaultData(); });
            LoadText(dailyReward, save.dailyRewardData, [](DailyRewardData& d) { d.SetDefaultData(); });
            LoadText(offerData, save.offerData, [](OfferData& o) { o.InitData(); });

            // The lookup runs on its own and the success callback does not wait for it, so the
            // location can still be empty or "unknown" when the caller goes on.
            if (p.location.empty() || p.location == "unknown") {
                CreateOrUpdateLocation([](const std::string& country) {
                    if (country.empty()) return;
                    // The profile takes the country only after the backend has stored it. If that
                    // request fails, nothing changes here, and a later GetUserProfile that still
                    // finds no known location starts the lookup again.
                    SetUserLocation(country,
                                    [country](const DTOUserLocation&) { UserDataManager::Instance().Profile().location = country; }, {});
                });
            }
            if (success) success();
        },
        std::move(failure));
}

// Success changes no local data here. Restarting the connection and dropping the kept saves is the
// work of WSSignIn::SignOut.
void WSUser::DeleteAccount(WSDone success, WSFail failure) {
    const WSConnection* connection = WSConnection::Instance();
    const DeleteAccountBody body{WSFacade::QID(), connection ? connection->Session() : std::string(), WSFacade::UserID()};
    WSFacade::Send<Engine::Json>(
        "deleteAccount", body.ToJson(),
        [success = std::move(success)](const Engine::Json&) {
            if (success) success();
        },
        std::move(failure));
}

bool WSUser::SetUserLocation(const std::string& location, std::function<void(const DTOUserLocation&)> success, WSFail failure) {
    // The reply is read with from_json above and given to the callback. The profile's own location
    // is not set here; GetUserProfile does that in the callback it passes.
    return WSFacade::Send<DTOUserLocation>("setLocation", SetLocationBody{WSFacade::UserID(), location}.ToJson(), std::move(success),
                                           std::move(failure));
}

void WSUser::SaveTutorial(const std::string& jsonData) { SendSave("saveTutorial", jsonData); }

// Unlike the three saves that go through SendSave, this one reports its outcome to the caller and
// keeps nothing. After a failure the caller has to send the text again itself.
void WSUser::SaveBattlepass(const std::string& jsonData, WSDone success, WSFail failure) {
    WSFacade::Send<Engine::Json>(
        "saveBattlepass", SaveBattlepassBody{WSFacade::UserID(), jsonData}.ToJson(),
        [success = std::move(success)](const Engine::Json&) {
            if (success) success();
        },
        std::move(failure));
}

void WSUser::SaveDailyReward(const std::string& jsonData) { SendSave("saveDailyReward", jsonData); }

void WSUser::SaveOfferData(const std::string& jsonData) { SendSave("saveOfferData", jsonData); }

bool WSUser::UnlockAvatar(const std::vector<std::int64_t>& avatarIds, WSDone success, WSFail failure) {
    return SendForAvatars("unlockAvatars", UnlockAvatarsBody{WSFacade::UserID(), avatarIds}.ToJson(), std::move(success),
                          std::move(failure));
}

bool WSUser::SetUserAvatar(std::int64_t avatarID, WSDone success, WSFail failure) {
    return WSFacade::Send<JObject>(
        "setAvatar", SetAvatarBody{WSFacade::UserID(), avatarID}.ToJson(),
        [success = std::move(success)](const JObject& reply) {
            // The selected avatar comes from the reply's "avatar", not from the id that was
            // requested.
            UserDataManager::Instance().Profile().selectAvatar = JsonFields::Long(reply.value, "avatar");
            if (success) success();
        },
        std::move(failure));
}

bool WSUser::GetListAvailableAvatars(WSDone success, WSFail failure) {
    return SendForAvatars("getAvatars", UserIdBody{WSFacade::UserID()}.ToJson(), std::move(success), std::move(failure));
}

// The callback gets the country, possibly empty, and is not called at all when the lookup fails.
void WSUser::CreateOrUpdateLocation(std::function<void(const std::string&)> callback) {
    // On the process-wide runner, so the lookup goes on across scene loads.
    Engine::Routines::Start(LookUpLocation(std::move(callback)));
}

// Returns copies, in the alphabetical order of the event names that the map gives. Events without
// a failed text are left out, but a text that failed earlier is still listed while a newer send is
// under way.
std::vector<std::pair<std::string, std::string>> WSUser::KeptSaves() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [event, kept] : Kept())
        if (kept.failedText) out.emplace_back(event, *kept.failedText);
    return out;
}

void WSUser::DropKeptSaves() { Kept().clear(); }

}  // namespace Vexor::Drivora2
