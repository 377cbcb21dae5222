#pragma once
// The signed-in maker account as the game sees it: a token set, a profile and the user joining
// them, read from the account SDK's Java objects or from an OpenID Connect JSON answer.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AndroidJava.h"
#include "engine/platform/Json.h"

namespace Vexor::QID {

/// A flag asked afresh at every query.
using GetBoolValue = std::function<bool()>;

/// The account's tokens. Its text form never shows a token.
class QIDAuthentication {
public:
    QIDAuthentication() = default;
    /// From the SDK's Java authentication object (texts read once; the guest flag asked at every query).
    explicit QIDAuthentication(std::shared_ptr<Engine::JavaObject> ajo);
    /// From a token response object; a value that is not an object gives an empty record (logged).
    QIDAuthentication(const Engine::Json& data, GetBoolValue isGuestFunc);

    std::string AccessToken;
    std::string ExpireIn;
    std::string IDToken;
    std::string RefreshToken;
    std::string Scope;
    std::string TokenType;
    GetBoolValue isGuestAccount;
    std::shared_ptr<Engine::JavaObject> _ajo;

    /// The guest flag; false without a flag callback.
    bool IsGuestAccount() const { return isGuestAccount ? isGuestAccount() : false; }
    /// Expiry, scope, token type and guest flag, for the log.
    std::string ToString() const;

    /// The text fields with their JSON keys.
    static void Fields(auto& self, auto&& field) {
        field("access_token", self.AccessToken);
        field("expires_in", self.ExpireIn);
        field("id_token", self.IDToken);
        field("refresh_token", self.RefreshToken);
        field("scope", self.Scope);
        field("token_type", self.TokenType);
    }
};

/// The account's profile.
class QIDProfile {
public:
    QIDProfile() = default;
    /// From the SDK's Java profile object (values read once; the linked flag asked at every query).
    explicit QIDProfile(std::shared_ptr<Engine::JavaObject> ajo);
    /// From a user-info object; a value that is not an object gives an empty record (logged).
    QIDProfile(const Engine::Json& data, GetBoolValue isLinkedFunc);

    bool EKYCVerified = false;
    std::string Email;
    std::string ID;
    std::string Name;
    std::string PhoneNumber;
    std::string Picture;
    std::string PreferedUserName;
    std::string Sub;
    bool HasPassword = false;
    GetBoolValue isLinkedAccount;
    std::shared_ptr<Engine::JavaObject> _ajo;

    /// The linked flag; false without a flag callback.
    bool IsLinkedAccount() const { return isLinkedAccount ? isLinkedAccount() : false; }
    /// Every field and the linked flag, for the log.
    std::string ToString() const;

    /// The text fields the JSON form reads, with their keys.
    static void Fields(auto& self, auto&& field) {
        field("email", self.Email);
        field("name", self.Name);
        field("phone_number", self.PhoneNumber);
        field("picture", self.Picture);
        field("preferred_username", self.PreferedUserName);
        field("sub", self.Sub);
    }
};

/// A maker account: its tokens and its profile.
class QIDUser {
public:
    QIDUser() = default;
    /// From the SDK's Java user object ("getAuthentication", then "getProfile").
    explicit QIDUser(std::shared_ptr<Engine::JavaObject> ajo);
    /// From {"authentication": {...}, "profile": {...}}; a missing part is an empty record (logged).
    QIDUser(const Engine::Json& data, GetBoolValue isGuestFunc, GetBoolValue isLinkedFunc);

    QIDAuthentication Authentication;
    QIDProfile Profile;
    std::shared_ptr<Engine::JavaObject> _ajo;

    bool IsGuestAccount() const { return Authentication.IsGuestAccount(); }
    bool IsLinkedAccount() const { return Profile.IsLinkedAccount(); }
    /// Both text forms in the log's colour tags.
    std::string ToString() const;
};

}  // namespace Vexor::QID
