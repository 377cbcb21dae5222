#include "backend/account/QIDUser.h"

#include "engine/platform/Format.h"
#include "engine/platform/Log.h"

namespace Vexor::QID {
namespace {

/// A JSON value as text: texts as they are, numbers and flags in their JSON form, null as "".
std::string TextOf(const Engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return Engine::DumpJson(value);
}

/// Reads the record's listed text fields from a JSON object; missing keys leave them empty.
template <typename Record>
void ReadTexts(Record& record, const Engine::Json& data) {
    Record::Fields(record, [&](const char* key, std::string& member) {
        if (const auto found = data.find(key); found != data.end()) member = TextOf(*found);
    });
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

/// Asks a flag on the kept Java object at each query.
GetBoolValue JavaFlag(const std::shared_ptr<Engine::JavaObject>& ajo, const char* method) {
    if (!ajo) return {};
    return [ajo, method] { return ajo->CallBool(method); };
}

}  // namespace

QIDAuthentication::QIDAuthentication(std::shared_ptr<Engine::JavaObject> ajo) : _ajo(std::move(ajo)) {
    if (!_ajo) return;
    AccessToken = _ajo->CallString("getAccessToken");
    ExpireIn = _ajo->CallString("getExpireIn");
    IDToken = _ajo->CallString("getIdToken");
    RefreshToken = _ajo->CallString("getRefreshToken");
    Scope = _ajo->CallString("getScope");
    TokenType = _ajo->CallString("getTokenType");
    isGuestAccount = JavaFlag(_ajo, "isGuestAccount");
}

QIDAuthentication::QIDAuthentication(const Engine::Json& data, GetBoolValue isGuestFunc) : isGuestAccount(std::move(isGuestFunc)) {
    if (!data.is_object()) {
        Engine::Log::Error("[QID] The account's authentication is not an object; it is left empty");
        return;
    }
    ReadTexts(*this, data);
}

std::string QIDAuthentication::ToString() const {
    return Engine::Format("ExpireIn: {0}, Scope: {1}, TokenType: {2}, IsGuestAccount: {3}", ExpireIn, Scope, TokenType,
                          TrueFalse(IsGuestAccount()));
}

QIDProfile::QIDProfile(std::shared_ptr<Engine::JavaObject> ajo) : _ajo(std::move(ajo)) {
    if (!_ajo) return;
    EKYCVerified = _ajo->CallBool("getEkycVerified");
    Email = _ajo->CallString("getEmail");
    HasPassword = _ajo->CallBool("getHasPassword");
    ID = _ajo->CallString("getUserId");
    Name = _ajo->CallString("getName");
    PhoneNumber = _ajo->CallString("getPhoneNumber");
    Picture = _ajo->CallString("getPicture");
    PreferedUserName = _ajo->CallString("getPreferredUsername");
    Sub = _ajo->CallString("getSub");
    isLinkedAccount = JavaFlag(_ajo, "isLinkedAccount");
}

QIDProfile::QIDProfile(const Engine::Json& data, GetBoolValue isLinkedFunc) : isLinkedAccount(std::move(isLinkedFunc)) {
    if (!data.is_object()) {
        Engine::Log::Error("[QID] The account's profile is not an object; it is left empty");
        return;
    }
    ReadTexts(*this, data);
    if (const auto found = data.find("ekyc_verified"); found != data.end()) {
        if (found->is_boolean())
            EKYCVerified = found->get<bool>();
        else
            Engine::Log::Warning("[QID] The profile's \"ekyc_verified\" is not a flag; it reads as false");
    }
}

std::string QIDProfile::ToString() const {
    return Engine::Format(
        "EKYCVerified: {0}, Email: {1}, HasPassword: {2}, ID: {3}, Name: {4}, PhoneNumber: {5}, PreferedUserName: {6}, Sub: {7}, "
        "Picture: {8}, IsLinkedAccount: {9}",
        TrueFalse(EKYCVerified), Email, TrueFalse(HasPassword), ID, Name, PhoneNumber, PreferedUserName, Sub, Picture,
        TrueFalse(IsLinkedAccount()));
}

QIDUser::QIDUser(std::shared_ptr<Engine::JavaObject> ajo) : _ajo(std::move(ajo)) {
    if (!_ajo) return;
    Authentication = QIDAuthentication(_ajo->CallObject("getAuthentication"));
    Profile = QIDProfile(_ajo->CallObject("getProfile"));
}

QIDUser::QIDUser(const Engine::Json& data, GetBoolValue isGuestFunc, GetBoolValue isLinkedFunc) {
    static const Engine::Json absent;
    const auto part = [&](const char* key) -> const Engine::Json& {
        if (!data.is_object()) return absent;
        const auto found = data.find(key);
        return found == data.end() ? absent : *found;
    };
    Authentication = QIDAuthentication(part("authentication"), std::move(isGuestFunc));
    Profile = QIDProfile(part("profile"), std::move(isLinkedFunc));
}

std::string QIDUser::ToString() const {
    return "<color=yellow>" + Authentication.ToString() + "</color> <color=red>" + Profile.ToString() + "</color>";
}

}  // namespace Vexor::QID
