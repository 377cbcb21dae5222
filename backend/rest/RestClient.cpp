/*
 * Turns each HTTP call into a Call record and lets one coroutine, Run, carry it out: log, build
 * the request, wait frame by frame, then pass the reply to Resolve, which picks the callback. The
 * public methods are plain functions that differ in how they fill the record, so arguments taken
 * by reference are read before they return. The loading and error hooks and the bearer token are
 * shared by all calls; Run reads the token while it builds the request, so it must be set before
 * that.
 */
#include "backend/rest/RestClient.h"

#include <exception>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Services::HTTP {
namespace {

constexpr float kDelay = 0.5f;  // s before sending, with useDelay

// Any hook may be empty; Run and Resolve test each one before calling it.
struct Hooks {
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    std::function<void(std::int64_t)> showPopupError;
};

Hooks& HookState() {
    static Hooks hooks;
    return hooks;
}

// A member's value as a header or query carries it: texts as they are, anything else as JSON.
std::string TextOf(const Engine::Json& value) { return value.is_string() ? value.get<std::string>() : Engine::DumpJson(value); }

// The four values are spelled out because a default-constructed RequestOptionalArguments has
// showLoading, autoHideLoading and isTimeOut on. Leaving out the options is therefore not the same
// as passing Default().
RequestOptionalArguments Resolved(const RestClient::Options& options) {
    return options ? *options : RequestOptionalArguments{false, false, false, false};
}

}  // namespace

const RequestOptionalArguments& RequestOptionalArguments::Default() {
    static const RequestOptionalArguments shared;
    return shared;
}

// Everything one request needs, held by value: Run keeps the record in its coroutine frame across
// many frames, when the caller's own variables may be gone.
struct RestClient::Call {
    REQUEST_METHOD kind = REQUEST_METHOD::GET;
    std::string method = "GET";
    std::string url;
    std::string body;
    std::optional<Engine::HttpFormFile> form;
    std::vector<std::pair<std::string, std::string>> headers;
    // Also decides whether options.isTimeOut counts: Run looks at that switch only for calls with
    // the JSON headers.
    bool jsonHeaders = true;
    std::optional<std::string> logArgs;  // the JSON text of args, when the call has some
    bool logBody = false;                // also log METHOD + body
    bool watch = true;
    bool bytes = false;
    // In seconds; 0 means not set. A value above 0 replaces the limit that isTimeOut gave.
    double requestTimeout = 0;
    // Resolve uses onData when bytes is set and onText otherwise, so a call fills just the one
    // that fits.
    RequestSuccess onText;
    RequestDataSuccess onData;
    RequestError onServer;
    RequestError onInternet;
    RequestOptionalArguments options;
};

RestClient::Call RestClient::MakeCall(REQUEST_METHOD kind, std::string method, std::string url, RequestError onServer,
                                      RequestError onInternet, Options optionalArgs) {
    Call call;
    call.kind = kind;
    call.method = std::move(method);
    call.url = std::move(url);
    call.onServer = std::move(onServer);
    call.onInternet = std::move(onInternet);
    call.options = Resolved(optionalArgs);
    return call;
}

// Replaces all three hooks at once; an empty function passed here switches that hook off.
void RestClient::Init(std::function<void()> showLoading, std::function<void()> hideLoading,
                      std::function<void(std::int64_t)> showPopupError) {
    HookState() = Hooks{std::move(showLoading), std::move(hideLoading), std::move(showPopupError)};
}

void RestClient::Reset() { HookState() = Hooks{}; }

namespace {
std::string& BearerToken() {
    static std::string token;
    return token;
}
}  // namespace

void RestClient::SetBearerToken(std::string token) { BearerToken() = std::move(token); }

// The method makes no difference: each kind gets the same single header, or none while the token
// is empty.
std::vector<std::pair<std::string, std::string>> RestClient::MethodHeaders(REQUEST_METHOD) {
    if (BearerToken().empty()) return {};
    return {{"authorization", "Bearer " + BearerToken()}};
}

// Members of extra are appended, not merged, so one named "accept" stands beside the fixed header
// instead of replacing it.
std::vector<std::pair<std::string, std::string>> RestClient::GenerateHeader(const Engine::Json& extra) {
    std::vector<std::pair<std::string, std::string>> headers = {{"content-type", "application/json"}, {"accept", "application/json"}};
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) headers.emplace_back(it.key(), TextOf(it.value()));
    return headers;
}

Engine::Routine RestClient::Run(Call call) {
    if (call.logArgs)
        Engine::Log::Info("Request at: {0} with args: {1}", call.url, Engine::Log::Excerpt(*call.logArgs));
    else
        Engine::Log::Info("Request at: {0}", call.url);
    if (call.logBody) Engine::Log::Info("{0} {1}", call.method, Engine::Log::Excerpt(call.body));

    // Headers go in this order: the fixed JSON pair, the call's own, then the bearer token. All
    // are settled before the optional delay, so a token set during that delay counts only for
    // later requests.
    Engine::HttpRequest request;
    request.method = call.method;
    request.url = call.url;
    request.body = call.body;
    request.form = call.form;
    if (call.jsonHeaders) {
        request.headers = {{"content-type", "application/json"}, {"accept", "application/json"}};
        if (call.options.isTimeOut) request.timeoutSeconds = TIMEOUT;
    }
    if (call.requestTimeout > 0) request.timeoutSeconds = call.requestTimeout;
    for (auto& h : call.headers) request.headers.push_back(h);
    for (auto& h : MethodHeaders(call.kind)) request.headers.push_back(std::move(h));

    const RequestOptionalArguments& o = call.options;
    // Shown before the delay, so the loading display covers that half second too. The watch starts
    // after it and does not count it.
    if (o.showLoading && HookState().showLoading) HookState().showLoading();
    if (o.useDelay) co_await Engine::WaitSeconds(kDelay);

    std::shared_ptr<Engine::HttpTransfer> transfer = Engine::HttpClient::Send(std::move(request));
    bool timedOut = false;
    float watch = 0.0f;  // s of game time
    // The answer is tested before the watch, so one that arrives in the last frame still wins. The
    // time is added after the test: with frames of 0.5 s the sum reaches 10 at the end of frame
    // 20, and frame 21 gives up. As DeltaTime drives it, the watch stands still while game time
    // does.
    while (!transfer->IsDone()) {
        co_await Engine::EndOfFrame();
        if (transfer->IsDone() || !call.watch) continue;
        if (watch >= TIMEOUT) {
            timedOut = true;
            break;
        }
        watch += Engine::Time::DeltaTime();
    }
    // Runs before any callback, so a callback that shows its own loading display does not have it
    // closed here. With showLoading but not autoHideLoading, hiding is left to the caller.
    if (o.showLoading && o.autoHideLoading && HookState().hideLoading) HookState().hideLoading();

    if (timedOut) {
        transfer.reset();  // the late answer is never delivered
        Engine::Log::Info("Response at: {0} time out!", call.url);
        // A time-out does not pass through Resolve, so showPopupError is not called for it; with
        // neither callback set, the log line is all that remains.
        const RequestError& onError = call.onInternet ? call.onInternet : call.onServer;
        if (onError) onError("Request time out", 404);
        co_return;
    }
    // The response is copied so that the transfer can be let go before the callbacks run.
    const Engine::HttpResponse response = transfer->Response();
    transfer.reset();
    Resolve(call, response);
}

void RestClient::Resolve(const Call& call, const Engine::HttpResponse& response) {
    const std::int64_t status = response.status;
    // A transport error often has no body; the error callback then gets the transport's own
    // message instead of an empty text.
    const std::string text = response.IsTransportError() && response.body.empty() ? response.transportError : response.body;
    if (!call.bytes) Engine::Log::Info("Response at: {0} with args: {1}", call.url, Engine::Log::Excerpt(text));

    // A failure goes to the first of these that exists: the chosen callback, the popup hook, the
    // log. The popup gets only the code, not the body.
    const auto fail = [&](const RequestError& onError, const std::string& body, std::int64_t code) {
        if (onError)
            onError(body, code);
        else if (HookState().showPopupError)
            HookState().showPopupError(code);
        else
            Engine::Log::Warning("Response at: {0} failed with {1}", call.url, code);
    };

    // Of the statuses from 400 up only 500 is kept for onServer: 404 and 503 go to onInternet when
    // it is set, and to onServer when it is not.
    if (response.IsTransportError() || status >= 400) {
        const RequestError& onError = status != 500 && call.onInternet ? call.onInternet : call.onServer;
        fail(onError, call.bytes ? std::string() : text, status);
        return;
    }
    if (status < 200 || status > 299) {
        // An interim or redirect status is no answer the caller can use; without a callback it would wait for ever.
        fail(call.onServer, call.bytes ? std::string() : text, status);
        return;
    }
    // Bytes go out unparsed, so a file that happens to hold JSON with an "errorCode" still counts
    // as a success.
    if (call.bytes) {
        if (call.onData) call.onData(response.body);
        return;
    }
    // An empty body, as with status 204, skips the JSON checks and reaches the success callback as
    // an empty text.
    if (!response.body.empty()) {
        // Starts as discarded, so a read that throws leaves it that way and the test below catches
        // both kinds of unreadable body.
        Engine::Json json(Engine::Json::value_t::discarded);
        try {
            json = Engine::ReadJson(response.body);
        } catch (const Engine::JsonReadError&) {}
        if (json.is_discarded()) {
            fail(call.onServer, response.body, status);
            return;
        }
        // A reply can fail despite its 2xx status: {"errorCode": -3} sent with 200 reaches
        // onServer with code -3. A code of 0 or more, a code that is no integer, and a reply that
        // is an array or a plain value all go on to the success callback.
        if (json.is_object()) {
            const auto code = json.find("errorCode");
            // Only a signed integer can be below 0: one past the signed 64-bit range reads as unsigned.
            if (code != json.end() && code->is_number_integer() && !code->is_number_unsigned() && code->get<std::int64_t>() < 0) {
                fail(call.onServer, response.body, code->get<std::int64_t>());
                return;
            }
        }
    }
    // What the success callback throws is stopped here instead of leaving through the routine.
    // onServer then gets the body with the reply's own 2xx status, so an error callback must not
    // assume that its code is 400 or more.
    try {
        if (call.onText) call.onText(response.body);
    } catch (const std::exception& e) {
        Engine::Log::Error("Response at: {0}: the callback failed: {1}", call.url, e.what());
        if (call.onServer) call.onServer(response.body, status);
    } catch (...) {
        Engine::Log::Error("Response at: {0}: the callback failed", call.url);
        if (call.onServer) call.onServer(response.body, status);
    }
}

// Shared by both GET overloads. headerArgs that is not an object, such as the null default, adds
// no header.
RestClient::Call RestClient::GetCall(std::string url, RequestSuccess callback, RequestError onServer, RequestError onInternet,
                                     const Engine::Json& headerArgs, Options optionalArgs) {
    Call call = MakeCall(REQUEST_METHOD::GET, "GET", std::move(url), std::move(onServer), std::move(onInternet), optionalArgs);
    if (headerArgs.is_object())
        for (auto it = headerArgs.begin(); it != headerArgs.end(); ++it) call.headers.emplace_back(it.key(), TextOf(it.value()));
    call.onText = std::move(callback);
    return call;
}

Engine::Routine RestClient::GET(std::string url, RequestSuccess callback, RequestError callbackErrorServer,
                                RequestError callbackErrorInternet, Engine::Json headerArgs, Options optionalArgs) {
    return Run(GetCall(std::move(url), std::move(callback), std::move(callbackErrorServer), std::move(callbackErrorInternet), headerArgs,
                       optionalArgs));
}

Engine::Routine RestClient::GET(std::string url, const Engine::Json& args, RequestSuccess callback, RequestError callbackErrorServer,
                                RequestError callbackErrorInternet, Engine::Json headerArgs, Options optionalArgs) {
    // Args {"id": 7, "name": "a"} give "id=7&name=a". Texts go in without quotes and other values
    // as their JSON text; with no members the address still ends in "?".
    std::string query;
    if (args.is_object())
        for (auto it = args.begin(); it != args.end(); ++it) query += (query.empty() ? "" : "&") + it.key() + "=" + TextOf(it.value());
    Call call = GetCall(std::move(url) + "?" + query, std::move(callback), std::move(callbackErrorServer), std::move(callbackErrorInternet),
                        headerArgs, optionalArgs);
    call.logArgs = Engine::DumpJson(args);
    return Run(std::move(call));
}

Engine::Routine RestClient::GETFILE(std::string url, RequestDataSuccess callback, RequestError callbackErrorServer,
                                    RequestError callbackErrorInternet, Options optionalArgs) {
    Call call = MakeCall(REQUEST_METHOD::GETFILE, "GET", std::move(url), std::move(callbackErrorServer), std::move(callbackErrorInternet),
                         optionalArgs);
    // Besides dropping the JSON headers this makes isTimeOut ineffective, so the watch in Run is
    // the limit on a file download.
    call.jsonHeaders = false;
    call.bytes = true;
    call.onData = std::move(callback);
    return Run(std::move(call));
}

Engine::Routine RestClient::GETDATA(std::string url, RequestSuccess callback, RequestError callbackError,
                                    RequestError callbackErrorInternet, Options optionalArgs) {
    Call call =
        MakeCall(REQUEST_METHOD::GET, "GET", std::move(url), std::move(callbackError), std::move(callbackErrorInternet), optionalArgs);
    // Without the watch a long reply is not cut off by game time; Run sets a limit on the request
    // only when isTimeOut is on.
    call.watch = false;
    call.onText = std::move(callback);
    return Run(std::move(call));
}

Engine::Routine RestClient::POST(std::string url, const Engine::Json& args, RequestSuccess callback, RequestError callbackErrorServer,
                                 RequestError callbackErrorInternet, Options optionalArgs) {
    Call call = MakeCall(REQUEST_METHOD::POST, "POST", std::move(url), std::move(callbackErrorServer), std::move(callbackErrorInternet),
                         optionalArgs);
    call.body = Engine::DumpJson(args);
    call.logArgs = call.body;
    call.onText = std::move(callback);
    return Run(std::move(call));
}

Engine::Routine RestClient::POST(std::string url, RequestSuccess callback, RequestError callbackErrorServer,
                                 RequestError callbackErrorInternet, Options optionalArgs) {
    Call call = MakeCall(REQUEST_METHOD::POST, "POST", std::move(url), std::move(callbackErrorServer), std::move(callbackErrorInternet),
                         optionalArgs);
    call.body = "POST";
    call.onText = std::move(callback);
    return Run(std::move(call));
}

// With both error callbacks empty, a failed reply goes to the showPopupError hook if one is set
// and to the log otherwise.
Engine::Routine RestClient::PUT(std::string url, const Engine::Json& args, RequestSuccess callback, Options optionalArgs) {
    return PUT(std::move(url), args, std::move(callback), {}, {}, optionalArgs);
}

Engine::Routine RestClient::PUT(std::string url, const Engine::Json& args, RequestSuccess callback, RequestError callbackErrorServer,
                                RequestError callbackErrorInternet, Options optionalArgs) {
    Call call = MakeCall(REQUEST_METHOD::PUT, "PUT", std::move(url), std::move(callbackErrorServer), std::move(callbackErrorInternet),
                         optionalArgs);
    call.logArgs = Engine::DumpJson(args);
    // The replace handler puts the Unicode replacement character where a text holds invalid UTF-8;
    // the default handler would throw before anything was sent.
    call.body = args.dump(2, ' ', false, Engine::Json::error_handler_t::replace);
    call.logBody = true;
    call.onText = std::move(callback);
    return Run(std::move(call));
}

Engine::Routine RestClient::PUTFILE(std::string url, std::string auth, std::string data, RequestSuccess callback,
                                    RequestError callbackErrorServer, RequestError callbackErrorInternet, Options optionalArgs) {
    Call call = MakeCall(REQUEST_METHOD::PUTFILE, "PUT", std::move(url), std::move(callbackErrorServer), std::move(callbackErrorInternet),
                         optionalArgs);
    call.body = std::move(data);
    // Keeps the JSON content type from being sent next to the binary one below.
    call.jsonHeaders = false;
    call.headers = {{"Content-Type", "application/octet-stream"}, {"auth-token", std::move(auth)}};  // the token is never logged
    // Needed because isTimeOut is ignored without the JSON headers. This limit belongs to the
    // request and works beside the watch, which counts game time.
    call.requestTimeout = TIMEOUT;
    call.onText = std::move(callback);
    return Run(std::move(call));
}

Engine::Routine RestClient::POSTBINARY(std::string url, std::string data, std::string fileName, RequestSuccess callback,
                                       RequestError callbackErrorServer, RequestError callbackErrorInternet, Options optionalArgs) {
    Call call = MakeCall(REQUEST_METHOD::POST, "POST", std::move(url), std::move(callbackErrorServer), std::move(callbackErrorInternet),
                         optionalArgs);
    call.form = Engine::HttpFormFile{"data", std::move(fileName), std::move(data)};
    // A JSON content type would contradict the multipart body, so the fixed pair is left out and
    // only accept is put back by hand.
    call.jsonHeaders = false;
    call.headers = {{"accept", "application/json"}};
    call.watch = false;
    call.onText = std::move(callback);
    return Run(std::move(call));
}

// Failures take the same way as in the short PUT: the popup hook first, then the log.
Engine::Routine RestClient::DELETE(std::string url, RequestSuccess callback, Options optionalArgs) {
    return DELETE(std::move(url), std::move(callback), {}, {}, optionalArgs);
}

Engine::Routine RestClient::DELETE(std::string url, RequestSuccess callback, RequestError callbackErrorServer,
                                   RequestError callbackErrorInternet, Options optionalArgs) {
    // Watched like the other calls, so a backend that never answers cannot keep the caller waiting.
    Call call = MakeCall(REQUEST_METHOD::DELETE, "DELETE", std::move(url), std::move(callbackErrorServer), std::move(callbackErrorInternet),
                         optionalArgs);
    call.onText = std::move(callback);
    return Run(std::move(call));
}

}  // namespace Services::HTTP
