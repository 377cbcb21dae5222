#pragma once
// A loopback HTTP server for the tests: fixed answers by path, an echo, and a route that holds
// its answer until released.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>
// <arpa/nameser.h>, which httplib brings in, defines DELETE (a name our HTTP client uses).
#undef DELETE

class HttpTestServer {
public:
    HttpTestServer() {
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
            std::unique_lock lock(mutex);
            ++hanging;
            released.wait(lock, [this] { return release; });
            res.set_content("{}", "application/json");
        };
        server.Put("/hang", hang);
        server.Delete("/hang", hang);
        server.Get("/hang", hang);
        server.set_keep_alive_max_count(1);  // so stopping never waits for an idle connection
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~HttpTestServer() {
        Release();
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    /// Lets the held answers go.
    void Release() {
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }
    int Hanging() {
        std::lock_guard lock(mutex);
        return hanging;
    }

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

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::condition_variable released;
    bool release = false;
    int hanging = 0;
};
