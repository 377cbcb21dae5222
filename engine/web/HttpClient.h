#pragma once
// An HTTP client on libcurl's multi interface, pumped on the main thread.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// A file sent as a multipart form with one field.
struct HttpFormFile {
    std::string field;     // form field name
    std::string fileName;  // file name given with the part
    std::string bytes;     // the file's content
};

/// One HTTP request.
struct HttpRequest {
    std::string method = "GET";  // GET, PUT, POST, DELETE, PATCH...
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                  // sent when not empty, or always for PUT, POST and PATCH
    std::optional<HttpFormFile> form;  // replaces the body with a multipart form
    double timeoutSeconds = 0;         // whole-request limit (s); 0 means none
    /// When set, the answer's body goes to this file (created or emptied; left with what arrived)
    /// instead of HttpResponse::body, with no size limit. A body kept in memory is bounded by the
    /// setting "http_max_body_bytes" (8 MiB by default): a longer answer is a transport error, logged.
    std::filesystem::path bodyFile;
    /// Called as the body arrives with the new bytes, the bytes received so far and the expected
    /// total (-1 when the server gave no length). It runs inside the pump and must not start or
    /// drop transfers.
    std::function<void(std::string_view bytes, std::int64_t received, std::int64_t expected)> onProgress;
};

/// The outcome of a request: a transport error (no connection, time-out, refused address) or
/// an answer with its status, which may be any status the server sent.
struct HttpResponse {
    long status = 0;                                           // the HTTP status; 0 when no answer came
    std::string body;                                          // the bytes of the answer
    std::vector<std::pair<std::string, std::string>> headers;  // answer headers, names in lower case
    std::string transportError;                                // empty when an answer came
    bool timedOut = false;                                     // the transport error is the request's own time-out
    /// True when no HTTP answer came.
    bool IsTransportError() const { return !transportError.empty(); }
};

/// A request in flight. Dropping the last handle abandons the request: no callback follows.
class HttpTransfer : public std::enable_shared_from_this<HttpTransfer> {
public:
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    /// True once the response (or the transport error) is known.
    bool IsDone() const { return done; }
    /// The response; meaningful once IsDone.
    const HttpResponse& Response() const { return response; }

private:
    friend class HttpClient;
    HttpTransfer() = default;
    void* easy = nullptr;  // the curl handle, until done
    void* headerList = nullptr;
    void* mime = nullptr;
    std::FILE* file = nullptr;  // the body's file, while it is written
    std::int64_t received = 0;
    std::size_t maxBody = 0;  // bytes of the answer kept in memory at most
    bool writeFailed = false;
    std::function<void(std::string_view, std::int64_t, std::int64_t)> onProgress;
    char errorText[256] = {};
    bool done = false;
    HttpResponse response;
    std::function<void(const HttpResponse&)> onDone;
};

/// Sends HTTP requests without blocking; transfers advance in WebPump::Pump, where their
/// callbacks run (main thread only).
class HttpClient {
public:
    /// Starts a request; `onDone`, when given, is called once with the response.
    static std::shared_ptr<HttpTransfer> Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone = {});
    /// Requests in flight.
    static int ActiveCount();
    /// Advances the transfers and completes the finished ones; WebPump::Pump calls it.
    static void Step();

private:
    friend class HttpTransfer;
    static void Finish(HttpTransfer& transfer, int curlCode);
    /// libcurl's body callback: keeps the bytes in memory or writes them to the body's file.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);
    static void Release(HttpTransfer& transfer);
};

}  // namespace Engine
