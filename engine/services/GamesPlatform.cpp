/*
 * Answers sign-in, access-code and login requests through callbacks that run on a later frame, by
 * way of a small coroutine started in Later. SDK initialisation is the exception and calls back
 * before it returns. The scripted doubles record a request at once but read their scripted result
 * only when the answer falls due, so a test can still change it in between.
 */
#include "engine/services/GamesPlatform.h"

#include <algorithm>

#include "engine/time/Routine.h"

namespace Engine {
namespace {

// The callback is taken by value so that the coroutine frame owns it across the waits.
Routine CallAfter(int frames, std::function<void()> call) {
    // A count of 0 or less still waits one frame.
    for (int i = 0; i < std::max(1, frames); ++i) co_await NextFrame{};
    call();
}

void Later(int frames, std::function<void()> call) { Routines::Start(CallAfter(frames, std::move(call))); }

}  // namespace

std::string ToString(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    return "InternalError";
}

void NoGamesPlatformClient::Authenticate(std::function<void(SignInStatus)> onResult) {
    Later(1, [onResult = std::move(onResult)] {
        if (onResult) onResult(SignInStatus::InternalError);
    });
}

void NoGamesPlatformClient::RequestServerSideAccess(bool, std::function<void(const std::string&)> onCode) {
    Later(1, [onCode = std::move(onCode)] {
        if (onCode) onCode("");
    });
}

void ScriptedGamesPlatformClient::Answer(const char* operation, std::function<void(SignInStatus)> onResult) {
    calls.push_back(operation);
    // The pending answer uses this client, which must live until it has run.
    Later(answerFrames, [this, onResult = std::move(onResult)] {
        // Set before the callback, so that code in it already sees the player signed in. Other
        // statuses leave the flag as it was.
        if (status == SignInStatus::Success) authenticated = true;
        if (onResult) onResult(status);
    });
}

void ScriptedGamesPlatformClient::RequestServerSideAccess(bool forceRefreshToken, std::function<void(const std::string&)> onCode) {
    calls.push_back(std::string("RequestServerSideAccess:") + (forceRefreshToken ? "true" : "false"));
    Later(answerFrames, [this, onCode = std::move(onCode)] {
        if (onCode) onCode(accessCode);
    });
}

void LocalSocialNetworkSdk::Init(std::function<void()> onInit, std::function<void(bool)>) {
    initialized = true;
    if (onInit) onInit();
}

void LocalSocialNetworkSdk::LogInWithReadPermissions(const std::vector<std::string>&,
                                                     std::function<void(const SocialLoginResult&)> onResult) {
    Later(1, [onResult = std::move(onResult)] {
        if (onResult) onResult({});
    });
}

void ScriptedSocialNetworkSdk::Init(std::function<void()> onInit, std::function<void(bool)>) {
    initialized = initializes;
    // Runs even when the script leaves the SDK uninitialised, so callers need to check
    // IsInitialized.
    if (onInit) onInit();
}

void ScriptedSocialNetworkSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                        std::function<void(const SocialLoginResult&)> onResult) {
    permissionsAsked = permissions;
    Later(1, [this, onResult = std::move(onResult)] {
        // Without a scripted token the login state stays unchanged, even if the result carries no
        // error.
        if (nextResult.error.empty() && !nextResult.cancelled && tokenAfterLogin) {
            loggedIn = true;
            token = tokenAfterLogin;
        }
        if (onResult) onResult(nextResult);
    });
}

}  // namespace Engine
