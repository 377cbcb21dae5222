// Acknowledged round trip of a small request against the socket.io test server: our client,
// the backend connection above it, and the npm socket.io-client against the same server in the
// same run; then 10,000 requests in flight at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "backend/connection/WSConnection.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/web/SocketIOClient.h"
#include "engine/web/WebPump.h"
#include "tests/engine/web/SocketIOTestServer.h"

using Engine::Json;

namespace {

using Clock = std::chrono::steady_clock;

// Starts the test server on the first call and returns that same one afterwards, so the benchmarks
// here share one server and its start-up is paid once. The pointer is never deleted, so the
// server's destructor does not run at exit.
SocketIOTestServer& Server() {
    static SocketIOTestServer* server = [] {
        auto* s = new SocketIOTestServer({"--quiet"});
        // The reply is set before the server is handed out, so a client cannot ask for "bench"
        // ahead of it. The name must match the one passed to Emit and AddRequest below.
        s->Reply("bench", {{"mode", "binary"}, {"text", R"({"ok":true})"}});
        return s;
    }();
    return *server;
}

// The arguments of the request as an array of one object, built once so that building it stays out
// of the timings. The backend benchmark sends element 0, so both paths carry the same object.
const Json& Body() {
    static const Json body = Json::array({Vexor::Drivora2::UserIdBody{"u1"}.ToJson()});
    return body;
}

// Returns only once the client is connected, which keeps the handshake out of the timed loops. The
// wait pumps by itself, and it throws after 10 seconds.
std::unique_ptr<Engine::SocketIOClient> ConnectedClient() {
    auto client = std::make_unique<Engine::SocketIOClient>(Server().Url());
    client->Open();
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (!client->IsConnected()) {
        if (Clock::now() > until) throw std::runtime_error("the benchmark client did not connect");
        Engine::WebPump::Pump();
    }
    return client;
}

// Takes a copy, so the caller's order is kept. An even count gives the upper of the two middle
// values: 2,000 samples give index 1000. No samples give 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void ReportLatencies(benchmark::State& state, const std::vector<double>& micros) {
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = Median(micros);
    // Multiplying before dividing keeps the integer arithmetic exact enough: 2,000 samples give
    // index 1800. For a non-empty list the index stays below the size.
    state.counters["p90_us"] = sorted.empty() ? 0.0 : sorted[sorted.size() * 9 / 10];
}

// One acknowledged request at a time on our Socket.IO client, pumped in a tight loop.
void BM_RoundTripOurClient(benchmark::State& state) {
    Engine::Log::SetTerminalOutput(false);
    auto client = ConnectedClient();
    std::vector<double> micros;
    for (int i = 0; i < 200; ++i) {  // warm-up
        bool answered = false;
        // The callback writes to a local by reference, so the pass must not end before the answer
        // has come.
        client->Emit("bench", Body(), [&](const Json&) { answered = true; });
        while (!answered) Engine::WebPump::Pump();
    }
    for (auto _ : state) {
        bool answered = false;
        const auto start = Clock::now();
        client->Emit("bench", Body(), [&](const Json&) { answered = true; });
        while (!answered) Engine::WebPump::Pump();
        // The clock is read before push_back runs, so growth of the vector is not part of the
        // sample.
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ReportLatencies(state, micros);
}
BENCHMARK(BM_RoundTripOurClient)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same through WSConnection::AddRequest, with the frame loop run back to back.
void BM_RoundTripBackendConnection(benchmark::State& state) {
    Engine::Log::SetTerminalOutput(false);
    Engine::Loop::Reset();
    Engine::GameObject& go = Engine::GameObject::Create("Backend");
    auto& conn = go.AddComponent<Vexor::Drivora2::WSConnection>();
    // Set before the first frame runs, so the address is in place when the loop first reaches the
    // component.
    conn.DevURL = Server().Url();
    while (!conn.IsConnected()) Engine::Loop::Frame(0.0);
    std::vector<double> micros;
    // Sends one request and runs frames until its callback has fired, so requests never overlap.
    const auto ask = [&] {
        bool answered = false;
        conn.AddRequest<Vexor::Drivora2::JObject>(std::make_shared<Vexor::Drivora2::WSBaseRequest>("bench"), Body()[0],
                                                  [&](const Vexor::Drivora2::JObject&) { answered = true; }, {});
        while (!answered) Engine::Loop::Frame(0.0);
    };
    for (int i = 0; i < 200; ++i) ask();
    for (auto _ : state) {
        const auto start = Clock::now();
        ask();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ReportLatencies(state, micros);
    Engine::Loop::Reset();
}
BENCHMARK(BM_RoundTripBackendConnection)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The npm socket.io-client against the same server (one process run; its own timing).
void BM_RoundTripNodeClient(benchmark::State& state) {
    // The 2000 and 10000 equal the iteration count of the two benchmarks above and kCount below.
    const std::string command = "node " + std::string(DRIVORA_NODE_PEERS_DIR) + "/bench-client.js " + Server().Url() + " 2000 10000";
    Json result;
    for (auto _ : state) {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) throw std::runtime_error("could not run node");
        std::string out;
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
        ::pclose(pipe);
        // With exceptions turned off, unreadable output gives a discarded value. That is not an
        // object, so it ends in the error below.
        result = Json::parse(out, nullptr, false);
        // Manual time is in seconds: a median of 85 us is reported as 0.000085. The start of the
        // node process is therefore not counted.
        state.SetIterationTime(result.is_object() ? result.value("median_us", 0.0) / 1e6 : 0.0);
    }
    if (!result.is_object()) {
        state.SkipWithError("the node client gave no result");
        return;
    }
    state.counters["median_us"] = result.value("median_us", 0.0);
    state.counters["p90_us"] = result.value("p90_us", 0.0);
    state.counters["inflight10k_ms"] = result.value("inflight_ms", 0.0);
    state.counters["inflight10k_answered"] = result.value("inflight_answered", 0);
}
BENCHMARK(BM_RoundTripNodeClient)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 10,000 acknowledged requests in flight at once on our client; every one must be answered.
void BM_TenThousandInFlight(benchmark::State& state) {
    Engine::Log::SetTerminalOutput(false);
    auto client = ConnectedClient();
    int lost = 0;
    for (auto _ : state) {
        constexpr int kCount = 10000;
        // A count for each request rather than a flag, so that a second answer shows as 2.
        std::vector<char> answered(kCount, 0);
        int count = 0;
        for (int i = 0; i < kCount; ++i)
            if (!client->Emit("bench", Body(), [&, i](const Json&) {
                    // The index is captured by value because each callback needs its own. The
                    // counters are captured by reference and must outlive the callbacks.
                    answered[i] += 1;
                    ++count;
                }))
                ++lost;
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (count < kCount && Clock::now() < until) Engine::WebPump::Pump();
        // The total alone could mislead: one request answered twice and another never still make
        // 10,000, but here both differ from 1 and add 2.
        lost += static_cast<int>(std::count_if(answered.begin(), answered.end(), [](char a) { return a != 1; }));
    }
    state.counters["lost"] = lost;
    if (lost > 0) state.SkipWithError("requests were lost");
}
BENCHMARK(BM_TenThousandInFlight)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
