#pragma once
// The tests' HTTP server on loopback: it listens on a free port of 127.0.0.1 on a thread of its own,
// with fixed answers by path, an echo, a route that holds its answer until released, files served
// whole, slowly, cut short or refused, a table of GET answers with the paths asked recorded, and
// room for a test's own routes.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>
// <arpa/nameser.h>, which httplib brings in, defines DELETE (a name our HTTP client uses).
#undef DELETE

class LoopbackHttpServer {
public:
    /// A test's own routes, added before all others.
    using Routes = std::function<void(httplib::Server&)>;

    explicit LoopbackHttpServer(const Routes& routes = {}) {
        if (routes) routes(server);
        // /status/<code>?body=<text>[&type=<content type>]
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        server.Put(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        server.Delete(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        server.Post(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        // Echo of the request: method, body and the headers of interest, as JSON.
        const auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            lastBody = req.body;
            lastHeaders = req.headers;
            lastMethod = req.method;
            lastFiles = req.files;
            lastTarget = req.target;
            res.set_content(R"({"ok":true})", "application/json");
        };
        server.Get("/echo", echo);
        server.Put("/echo", echo);
        server.Post("/echo", echo);
        server.Delete("/echo", echo);
        // Holds the answer until Release (or the server stops).
        const auto hang = [this](const httplib::Request&, httplib::Response& res) {
            Hold();
            res.set_content("{}", "application/json");
        };
        server.Put("/hang", hang);
        server.Delete("/hang", hang);
        server.Get("/hang", hang);
        // /files/<name>: a file put with PutFile.
        server.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) { AnswerFile(req.matches[1], res); });
        // Every other GET: the table of Route.
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { AnswerFromTable(req, res); });
        server.set_keep_alive_max_count(1);  // so stopping never waits for an idle connection
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackHttpServer() {
        Release();
        server.stop();
        thread.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// "127.0.0.1:<port>", as a server list's "ip".
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port); }
    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path = "") const { return "http://" + HostPort() + path; }

    /// From a handler: holds its answer until Release (or the server stops); counted by Hanging.
    void Hold() {
        std::unique_lock lock(mutex);
        ++hanging;
        released.wait(lock, [this] { return release; });
    }
    /// Lets the held answers go, and every later one pass at once.
    void Release() {
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }
    /// How many answers were held so far.
    int Hanging() {
        std::lock_guard lock(mutex);
        return hanging;
    }

    /// Answers GET `path` (of no other route) with `status` and `body` as text; a path without an
    /// entry gets 404.
    void Route(const std::string& path, int status, const std::string& body) {
        std::lock_guard lock(mutex);
        routes[path] = {status, body};
    }
    /// The paths asked of the table of Route so far, oldest first.
    std::vector<std::string> Asked() {
        std::lock_guard lock(mutex);
        return asked;
    }

    /// How /files/<name> answers: whole, with status 500, or with its length announced and the
    /// connection closed after half of the bytes.
    enum class FileFault { None, Status500, CutBody };
    /// Serves `bytes` at /files/<name>.
    void PutFile(const std::string& name, std::string bytes, FileFault fault = FileFault::None) {
        std::lock_guard lock(mutex);
        files[name] = {std::move(bytes), fault};
    }
    /// Sends file bodies `chunkBytes` at a time with a pause between chunks (0 bytes: at once).
    void Throttle(std::size_t chunkBytes, int pauseMs) {
        std::lock_guard lock(mutex);
        throttleChunk = chunkBytes;
        throttlePauseMs = pauseMs;
    }
    /// Requests made for /files/<name>.
    int FileRequests(const std::string& name) {
        std::lock_guard lock(mutex);
        return fileRequests[name];
    }

    /// Guards the last* fields of the echo, and the state of every route.
    std::mutex mutex;
    std::string lastBody, lastMethod, lastTarget;
    httplib::Headers lastHeaders;
    httplib::MultipartFormDataMap lastFiles;

private:
    static void Answer(const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        const std::string type = req.has_param("type") ? req.get_param_value("type") : "application/json";
        if (req.has_param("body")) res.set_content(req.get_param_value("body"), type.c_str());
        if (res.status >= 300 && res.status < 400) res.set_header("Location", "/status/200");
    }

    void AnswerFromTable(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        asked.push_back(req.path);
        const auto it = routes.find(req.path);
        if (it == routes.end()) {
            res.status = 404;
            return;
        }
        res.status = it->second.first;
        res.set_content(it->second.second, "text/plain");
    }

    void AnswerFile(const std::string& name, httplib::Response& res) {
        std::unique_lock lock(mutex);
        ++fileRequests[name];
        const auto it = files.find(name);
        if (it == files.end()) {
            res.status = 404;
            return;
        }
        if (it->second.fault == FileFault::Status500) {
            res.status = 500;
            return;
        }
        auto bytes = std::make_shared<std::string>(it->second.bytes);
        const std::size_t limit = it->second.fault == FileFault::CutBody ? bytes->size() / 2 : bytes->size();
        const std::size_t chunk = throttleChunk ? throttleChunk : bytes->size() + 1;
        const int pause = throttlePauseMs;
        lock.unlock();
        res.set_content_provider(bytes->size(), "application/octet-stream",
                                 [bytes, limit, chunk, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset >= limit) return false;  // closes the connection mid-body
                                     const std::size_t n = std::min(chunk, limit - offset);
                                     if (pause > 0 && offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                                     return sink.write(bytes->data() + offset, n);
                                 });
    }

    struct ServedFile {
        std::string bytes;
        FileFault fault = FileFault::None;
    };
    std::map<std::string, ServedFile> files;
    std::map<std::string, int> fileRequests;
    std::size_t throttleChunk = 0;
    int throttlePauseMs = 0;
    std::map<std::string, std::pair<int, std::string>> routes;
    std::vector<std::string> asked;

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::condition_variable released;
    bool release = false;
    int hanging = 0;
};
