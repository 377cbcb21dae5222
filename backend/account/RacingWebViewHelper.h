#pragma once
// The browser sign-in at the account server (authorisation code with PKCE, S256) and MD5 digests
// as hexadecimal text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vexor::Drivora2 {

/// Code verifiers, challenges and the account server's sign-in and sign-out addresses. The server's
/// address, the client id and the backend's callback addresses are the settings
/// "account_server_address", "account_client_id", "account_login_callback" and "account_logout_callback".
class RacingWebViewHelper {
public:
    /// The verifier alphabet: lower-case letters and the digits 1 to 9.
    static constexpr std::string_view chars = "abcdefghijklmnopqrstuvwxyz123456789";

    /// `length` characters drawn uniformly from `chars` by the secure random source.
    static std::string GenerateCodeVerified(int length);
    /// The S256 challenge: SHA-256 of the verifier's bytes in URL-safe Base64 without padding.
    static std::string GenerateCodeChallenge(std::string_view codeVerifier);
    /// The sign-in address for a challenge, with `state` as the request's state (values percent-encoded).
    static std::string GetUrlLogin(std::string_view codeChallenge, std::string_view state);
    /// The sign-out address for an id token (values percent-encoded).
    static std::string GetUrlLogout(std::string_view id_token);
    /// A fresh random state text (32 hex digits) for one sign-in.
    static std::string GenerateState();
    /// Percent-encoding of every byte outside the unreserved set of RFC 3986.
    static std::string PercentEncode(std::string_view value);
};

/// One browser sign-in: its verifier, challenge, state and address, and the token fields of the
/// server's answer (filled by whoever exchanges the code).
struct RacingClientData {
    /// A new sign-in: a 50-character verifier, its challenge, a fresh state and the address.
    RacingClientData();

    std::string url;
    std::string code_verifier;
    std::string code_challenge;
    /// The state sent with the address; the caller checks that the answer carries it back.
    std::string state;
    std::string access_token;
    std::string id_token;
    std::string refresh_token;
    std::string token_type;
    std::string scope;
    std::int32_t expires_in = 0;
};

/// An MD5 hasher.
class MD5 {
public:
    /// The digest of the bytes.
    std::array<std::uint8_t, 16> ComputeHash(std::string_view bytes) const;
};

/// MD5 digests as lower-case hexadecimal text, and their comparison.
class MD5HashControl {
public:
    /// The digest of the UTF-8 bytes of input, 32 lower-case hex digits.
    static std::string GetMd5Hash(const MD5& md5, std::string_view input);
    /// True when the digest text of input equals hash, ignoring letter case.
    static bool VerifyMd5Hash(const MD5& md5, std::string_view input, std::string_view hash);
    /// True exactly when both texts have the same digest.
    static bool IsVerifyMD5Hash(std::string_view text1, std::string_view text2);
};

}  // namespace Vexor::Drivora2
