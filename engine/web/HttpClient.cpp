/*
 * Runs HTTP requests over one shared libcurl multi handle without blocking the caller. Send sets
 * up an easy handle whose callbacks write straight into the HttpTransfer, and the active map leads
 * from that handle back to the transfer. Step, called by the pump, lets curl move data, passes
 * ended transfers to Finish and runs the completion callbacks last. The client keeps only plain
 * and weak pointers, so the caller's shared_ptr is what keeps a request alive.
 */
#include "engine/web/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include <curl/curl.h>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/web/WebPump.h"

namespace Engine {
namespace {

constexpr long long kDefaultMaxBody = 8 << 20;  // bytes of an answer kept in memory, unless the settings say otherwise

struct HttpState {
    CURLM* multi = nullptr;
    // Not owning: Release erases the entry before the transfer's memory goes, so a pointer found
    // here is still valid.
    std::unordered_map<CURL*, HttpTransfer*> active;
    std::vector<std::weak_ptr<HttpTransfer>> failedAtStart;  // completed on the next step
    SignalKey pumpId = 0;
};

// Send calls this before its other curl calls, because curl_global_init has to come first.
HttpState& State() {
    static HttpState state;
    if (!state.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        state.multi = curl_multi_init();
    }
    return state;
}

// Step drops the registration once nothing is active, and the next Send adds it again; pumpId 0
// means not registered.
void EnsurePumped(HttpState& s) {
    if (s.pumpId == 0)
        s.pumpId = WebPump::Add([] { HttpClient::Step(); });  // Add wakes the pump
    else
        WebPump::Wake();
}

// curl passes one whole header line, not null-terminated. Returning anything but n would abort the
// transfer, so lines without a colon, such as the blank one at the end, are skipped but still
// counted as taken.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = static_cast<HttpResponse*>(user)->headers;
    const std::size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        headers.clear();  // a new answer (after an interim one) starts
        return n;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return n;
    std::string name(line.substr(0, colon));
    // "Content-Type: text/html" is stored as content-type and text/html; a name sent twice gives
    // two entries.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
    headers.emplace_back(std::move(name), std::string(value));
    return n;
}

}  // namespace

// Finish has cleared both for a completed transfer. What remains is a request dropped midway, or
// an open file whose curl handle could not be created.
HttpTransfer::~HttpTransfer() {
    if (easy || file) HttpClient::Release(*this);
}

// A failure in here does not call onDone directly: the transfer is queued in failedAtStart and
// completed by Step, so the caller holds its handle before the callback runs.
std::shared_ptr<HttpTransfer> HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone) {
    HttpState& s = State();
    std::shared_ptr<HttpTransfer> t(new HttpTransfer());
    t->onDone = std::move(onDone);
    t->onProgress = std::move(request.onProgress);
    t->maxBody = static_cast<std::size_t>(Settings::GetInt("http_max_body_bytes", kDefaultMaxBody, 1024, 1ll << 32));
    if (!request.bodyFile.empty() && !(t->file = std::fopen(request.bodyFile.c_str(), "wb"))) {
        t->response.transportError = "could not open " + request.bodyFile.string();
        s.failedAtStart.push_back(t);
        EnsurePumped(s);
        return t;
    }
    CURL* e = curl_easy_init();
    if (!e) {
        t->response.transportError = "could not start the request";
        s.failedAtStart.push_back(t);
        EnsurePumped(s);
        return t;
    }
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // curl writes here until the handle is cleaned up, so the buffer lives in the transfer, which
    // outlasts the handle.
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (t->file) curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 512L * 1024);  // large downloads: fewer, bigger writes
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t->response);
    if (request.timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));

    const std::string& m = request.method;
    const bool sendsBody = !request.body.empty() || m == "PUT" || m == "POST" || m == "PATCH";
    // CUSTOMREQUEST changes only the verb; the options below decide whether a body goes out.
    if (m == "GET")
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    else if (m == "POST")
        curl_easy_setopt(e, CURLOPT_POST, 1L);
    else
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
    if (request.form) {
        curl_mime* mime = curl_mime_init(e);
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, request.form->field.c_str());
        curl_mime_filename(part, request.form->fileName.c_str());
        curl_mime_data(part, request.form->bytes.data(), request.form->bytes.size());
        curl_easy_setopt(e, CURLOPT_MIMEPOST, mime);
        t->mime = mime;
    } else if (sendsBody) {
        // The size must be set first: COPYPOSTFIELDS copies that many bytes at once, so zero bytes
        // in the body survive and the request may go away when Send returns.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");  // no 100-continue round trip
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // curl keeps only the pointer, so the list stays in the transfer until Release frees it.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    t->headerList = headers;

    if (curl_multi_add_handle(s.multi, e) != CURLM_OK) {
        // The transfer is not in active yet. Releasing it now leaves easy null, so the destructor
        // finds nothing more to free.
        Release(*t);
        t->response.transportError = "could not start the request";
        s.failedAtStart.push_back(t);
    } else {
        s.active.emplace(e, t.get());
    }
    EnsurePumped(s);
    return t;
}

// Returning 0 for a non-empty chunk makes curl end the transfer with CURLE_WRITE_ERROR;
// writeFailed lets Finish tell a file error from an answer that is too long.
std::size_t HttpClient::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<HttpTransfer*>(user);
    const std::size_t n = size * count;
    if (t.file) {
        if (std::fwrite(data, 1, n, t.file) != n) {
            t.writeFailed = true;
            return 0;
        }
    } else {
        // With maxBody 1024 and 1000 bytes held, a chunk of 24 is kept, while one of 25 ends the
        // transfer and none of it is stored.
        if (t.response.body.size() + n > t.maxBody) return 0;
        t.response.body.append(data, n);
    }
    t.received += static_cast<std::int64_t>(n);
    if (t.onProgress) {
        curl_off_t expected = -1;
        curl_easy_getinfo(static_cast<CURL*>(t.easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        t.onProgress(std::string_view(data, n), t.received, static_cast<std::int64_t>(expected));
    }
    return n;
}

int HttpClient::ActiveCount() { return static_cast<int>(State().active.size()); }

void HttpClient::Step() {
    HttpState& s = State();
    std::vector<std::shared_ptr<HttpTransfer>> finished;
    // A transfer its caller has dropped meanwhile no longer locks, so it gets no callback.
    for (const auto& weak : std::exchange(s.failedAtStart, {}))
        if (auto t = weak.lock()) {
            t->done = true;
            finished.push_back(std::move(t));
        }
    if (!s.active.empty()) {
        int running = 0;
        curl_multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            const auto it = s.active.find(msg->easy_handle);
            if (it == s.active.end()) continue;
            HttpTransfer& t = *it->second;
            // This reference keeps the transfer alive until its turn in the callback loop, even if
            // an earlier callback drops the caller's handle.
            finished.push_back(t.shared_from_this());
            // Finish cleans up the easy handle, after which msg is no longer valid; the result is
            // passed by value and msg is not read again.
            Finish(t, msg->data.result);
        }
    }
    // Comes before the callbacks, so that a Send made from one finds pumpId 0 and registers again.
    if (s.active.empty() && s.pumpId != 0) {
        WebPump::Remove(s.pumpId);
        s.pumpId = 0;
    }
    // Callbacks last: they may start or drop transfers.
    for (const auto& t : finished) {
        // Moved out so that whatever the callback captured, perhaps the transfer's own handle, is
        // let go once it has run.
        const auto onDone = std::move(t->onDone);
        if (onDone) onDone(t->response);
    }
}

void HttpClient::Finish(HttpTransfer& t, int curlCode) {
    CURL* e = static_cast<CURL*>(t.easy);
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &t.response.status);
    const auto code = static_cast<CURLcode>(curlCode);
    // An answer with status 404 or 500 is still CURLE_OK; only a failed transfer comes in here.
    if (code != CURLE_OK) {
        t.response.transportError = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
        if (code == CURLE_WRITE_ERROR && t.writeFailed) {
            t.response.transportError = "could not write the answer to its file";
        } else if (code == CURLE_WRITE_ERROR) {
            t.response.transportError = "the answer is larger than the client accepts";
            Log::Error("[Http] an answer of more than {0} bytes (the setting http_max_body_bytes) was refused", t.maxBody);
        }
        t.response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    }
    t.done = true;
    Release(t);
}

void HttpClient::Release(HttpTransfer& t) {
    HttpState& s = State();
    if (t.file) {
        // fclose writes out buffered bytes, so a full disk may show only now; an error already
        // recorded is kept.
        const bool closed = std::fclose(t.file) == 0;
        if (!closed && t.response.transportError.empty()) t.response.transportError = "could not write the answer to its file";
        t.file = nullptr;
    }
    CURL* e = static_cast<CURL*>(t.easy);
    if (!e) return;
    // The handle leaves the multi before it is cleaned up, and the header list and form are freed
    // after the handle that points to them.
    curl_multi_remove_handle(s.multi, e);
    curl_easy_cleanup(e);
    curl_slist_free_all(static_cast<curl_slist*>(t.headerList));
    curl_mime_free(static_cast<curl_mime*>(t.mime));
    s.active.erase(e);
    t.easy = t.headerList = t.mime = nullptr;
}

}  // namespace Engine
