#include "backend/account/RacingWebViewHelper.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/platform/Base64.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Settings.h"

namespace Vexor::Drivora2 {

std::string RacingWebViewHelper::GenerateCodeVerified(int length) {
    return Engine::SecureRandom::Text(static_cast<std::size_t>(std::max(0, length)), chars);
}

std::string RacingWebViewHelper::GenerateCodeChallenge(std::string_view codeVerifier) {
    const auto digest = Engine::Digest::Sha256(codeVerifier);
    std::string text = Engine::Base64::Encode(std::vector<std::uint8_t>(digest.begin(), digest.end()));
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return text;
}

std::string RacingWebViewHelper::PercentEncode(std::string_view value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(digits[byte >> 4]);
            out.push_back(digits[byte & 0x0f]);
        }
    }
    return out;
}

std::string RacingWebViewHelper::GetUrlLogin(std::string_view codeChallenge, std::string_view state) {
    using Engine::Settings;
    return Settings::GetString("account_server_address") +
           "/connect/authorize?client_id=" + PercentEncode(Settings::GetString("account_client_id")) +
           "&redirect_uri=" + PercentEncode(Settings::GetString("account_login_callback")) +
           "&response_type=code&scope=openid&code_challenge=" + PercentEncode(codeChallenge) +
           "&code_challenge_method=S256&response_mode=form_post&state=" + PercentEncode(state);
}

std::string RacingWebViewHelper::GetUrlLogout(std::string_view id_token) {
    using Engine::Settings;
    return Settings::GetString("account_server_address") + "/connect/endsession?id_token_hint=" + PercentEncode(id_token) +
           "&post_logout_redirect_uri=" + PercentEncode(Settings::GetString("account_logout_callback"));
}

std::string RacingWebViewHelper::GenerateState() { return Engine::SecureRandom::Hex(16); }

RacingClientData::RacingClientData()
    : code_verifier(RacingWebViewHelper::GenerateCodeVerified(50)),
      code_challenge(RacingWebViewHelper::GenerateCodeChallenge(code_verifier)),
      state(RacingWebViewHelper::GenerateState()) {
    url = RacingWebViewHelper::GetUrlLogin(code_challenge, state);
}

std::array<std::uint8_t, 16> MD5::ComputeHash(std::string_view bytes) const { return Engine::Digest::Md5(bytes); }

std::string MD5HashControl::GetMd5Hash(const MD5& md5, std::string_view input) { return Engine::Digest::Hex(md5.ComputeHash(input)); }

bool MD5HashControl::VerifyMd5Hash(const MD5& md5, std::string_view input, std::string_view hash) {
    const std::string digest = GetMd5Hash(md5, input);
    return std::equal(digest.begin(), digest.end(), hash.begin(), hash.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool MD5HashControl::IsVerifyMD5Hash(std::string_view text1, std::string_view text2) {
    const MD5 md5;
    return VerifyMd5Hash(md5, text2, GetMd5Hash(md5, text1));
}

}  // namespace Vexor::Drivora2
