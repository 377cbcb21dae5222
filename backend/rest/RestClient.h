#pragma once
// A small HTTP client for JSON services: each call is a routine the caller starts.
// (<arpa/nameser.h> defines a DELETE macro: include it after this header and #undef DELETE.)
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/time/Routine.h"
#include "engine/web/HttpClient.h"

namespace Services::HTTP {

/// The reply body as text.
using RequestSuccess = std::function<void(const std::string& response)>;
/// A failure: the reply body (or a fixed text) and the HTTP status, a negative backend code,
/// or 404 for the client's own time-out.
using RequestError = std::function<void(const std::string& response, std::int64_t errorCode)>;
/// The reply body as bytes.
using RequestDataSuccess = std::function<void(const std::string& data)>;

/// Per-call switches. Passing none means all four false.
struct RequestOptionalArguments {
    bool showLoading = true;
    bool autoHideLoading = true;
    bool useDelay = false;
    bool isTimeOut = true;
    /// The shared default instance.
    static const RequestOptionalArguments& Default();
};

/// The method of a request, for its extra headers (none for any method).
enum class REQUEST_METHOD { GET = 0, POST = 1, PUT = 2, DELETE = 3, PATCH = 4, PUTFILE = 5, GETFILE = 6 };

/// Static HTTP calls. Each returns a routine that sends one request, waits for it across frames
/// and calls exactly one callback: success, the "server" error (status 500, a 2xx reply with a
/// negative "errorCode", a 2xx reply that is not JSON, a 1xx or 3xx reply), or the "internet"
/// error (no answer, other statuses of 400 or more, and the 10 s watch in game time); without
/// an "internet" callback its errors go to the "server" one. Stopping the routine abandons the
/// request without a callback.
class RestClient {
public:
    using Options = std::optional<RequestOptionalArguments>;

    /// Seconds of game time the client waits for an answer.
    static constexpr float TIMEOUT = 10.0f;

    /// GET url; headerArgs adds one header per member (name = member name, value = its text).
    static Engine::Routine GET(std::string url, RequestSuccess callback, RequestError callbackErrorServer = {},
                               RequestError callbackErrorInternet = {}, Engine::Json headerArgs = {}, Options optionalArgs = {});
    /// GET url + "?" + name=value of each member of args joined by "&" (nothing escaped).
    static Engine::Routine GET(std::string url, const Engine::Json& args, RequestSuccess callback, RequestError callbackErrorServer,
                               RequestError callbackErrorInternet, Engine::Json headerArgs = {}, Options optionalArgs = {});
    /// GET url, the reply as bytes; no headers.
    static Engine::Routine GETFILE(std::string url, RequestDataSuccess callback, RequestError callbackErrorServer,
                                   RequestError callbackErrorInternet, Options optionalArgs = {});
    /// GET url without the client's watch.
    static Engine::Routine GETDATA(std::string url, RequestSuccess callback, RequestError callbackError, RequestError callbackErrorInternet,
                                   Options optionalArgs = {});
    /// POST url with the JSON text of args.
    static Engine::Routine POST(std::string url, const Engine::Json& args, RequestSuccess callback, RequestError callbackErrorServer = {},
                                RequestError callbackErrorInternet = {}, Options optionalArgs = {});
    /// POST url with the body text "POST".
    static Engine::Routine POST(std::string url, RequestSuccess callback, RequestError callbackErrorServer = {},
                                RequestError callbackErrorInternet = {}, Options optionalArgs = {});
    /// PUT url with the indented JSON text of args; failures are only logged.
    static Engine::Routine PUT(std::string url, const Engine::Json& args, RequestSuccess callback, Options optionalArgs = {});
    /// PUT url with the indented JSON text of args.
    static Engine::Routine PUT(std::string url, const Engine::Json& args, RequestSuccess callback, RequestError callbackErrorServer,
                               RequestError callbackErrorInternet, Options optionalArgs = {});
    /// PUT url with raw bytes and an "auth-token" header; the request itself also stops after 10 s.
    static Engine::Routine PUTFILE(std::string url, std::string auth, std::string data, RequestSuccess callback,
                                   RequestError callbackErrorServer, RequestError callbackErrorInternet, Options optionalArgs = {});
    /// POST url with a multipart form whose field "data" carries the bytes under fileName; no watch.
    static Engine::Routine POSTBINARY(std::string url, std::string data, std::string fileName, RequestSuccess callback,
                                      RequestError callbackErrorServer, RequestError callbackErrorInternet, Options optionalArgs = {});
    /// DELETE url; failures are only logged.
    static Engine::Routine DELETE(std::string url, RequestSuccess callback, Options optionalArgs = {});
    /// DELETE url, under the same 10 s watch as the other calls.
    static Engine::Routine DELETE(std::string url, RequestSuccess callback, RequestError callbackErrorServer,
                                  RequestError callbackErrorInternet, Options optionalArgs = {});

    /// The headers of a JSON request: content type and accept, then one per member of extra.
    static std::vector<std::pair<std::string, std::string>> GenerateHeader(const Engine::Json& extra = {});
    /// Sets the loading and error hooks together.
    static void Init(std::function<void()> showLoading, std::function<void()> hideLoading,
                     std::function<void(std::int64_t)> showPopupError);
    /// Clears the three hooks.
    static void Reset();
    /// Every later request carries "Authorization: Bearer <token>" (none when empty). The token
    /// is never logged.
    static void SetBearerToken(std::string token);

private:
    struct Call;
    static Call MakeCall(REQUEST_METHOD kind, std::string method, std::string url, RequestError onServer, RequestError onInternet,
                         Options optionalArgs);
    static Call GetCall(std::string url, RequestSuccess callback, RequestError onServer, RequestError onInternet,
                        const Engine::Json& headerArgs, Options optionalArgs);
    static Engine::Routine Run(Call call);
    static void Resolve(const Call& call, const Engine::HttpResponse& response);
    static std::vector<std::pair<std::string, std::string>> MethodHeaders(REQUEST_METHOD method);
};

}  // namespace Services::HTTP
