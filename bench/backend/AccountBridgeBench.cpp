// The account SDK bridge's answer path: answers posted from a foreign thread through a callback
// proxy and delivered one per pump by the handler, beside a bare locked deque of std::function in
// the same run; and the PKCE challenge beside OpenSSL's SHA-256 plus the engine's Base64.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/account/AndroidPluginHandler.h"
#include "backend/account/RacingWebViewHelper.h"
#include "engine/platform/AndroidJava.h"
#include "engine/platform/Base64.h"

namespace {

// Answers per iteration, the same in both queue benchmarks so that their item rates compare
// directly.
constexpr int kAnswers = 10'000;

/// The SDK's account object: keeps the proxy it is given.
class Account : public Engine::JavaObject {
public:
    std::shared_ptr<Engine::JavaProxy> proxy;
    Engine::JavaValue Call(std::string_view, const std::vector<Engine::JavaValue>& args) override {
        // The first argument must hold a proxy, since std::get throws on any other alternative. A
        // call without arguments keeps the earlier proxy.
        if (!args.empty()) proxy = std::get<std::shared_ptr<Engine::JavaProxy>>(args.front());
        return {};
    }
};

// Hands out one and the same account as INSTANCE, which lets the benchmark reach the proxy that
// the handler passed to it.
class AccountClass : public Engine::JavaClass {
public:
    std::shared_ptr<Account> account = std::make_shared<Account>();
    Engine::JavaValue GetStatic(std::string_view field) override {
        return field == "INSTANCE" ? Engine::JavaValue(std::shared_ptr<Engine::JavaObject>(account)) : Engine::JavaValue{};
    }
};

// Each iteration starts a thread that posts all the answers, joins it and only then pumps. Posting
// and delivery therefore never overlap, and the time includes starting the thread.
void BM_BridgeAnswersFromAForeignThread(benchmark::State& state) {
    auto javaClass = std::make_shared<AccountClass>();
    Engine::AndroidJava::RegisterClass(std::string(Vexor::QID::Android::kAccountClass), javaClass);
    Vexor::QID::Android::AndroidPluginHandler handler;
    std::size_t delivered = 0;
    // Login has to run before the proxy is read below, because the call it makes on the account is
    // what fills that field.
    handler.Login({}, [&](const std::string& text) { delivered += text.size(); }, {});
    const auto proxy = javaClass->account->proxy;
    // Built once outside the timed loop, so that making the argument list is not measured.
    const std::vector<Engine::JavaValue> answer = {std::string("network unreachable")};
    for (auto _ : state) {
        std::thread sdk([&] {
            for (int i = 0; i < kAnswers; ++i) proxy->Invoke("onFail", answer);
        });
        sdk.join();
        // One pump per answer empties the queue, so nothing carries over into the next iteration.
        for (int i = 0; i < kAnswers; ++i) handler.Update();
    }
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations() * kAnswers);
    Engine::AndroidJava::ResetForTests();
}
BENCHMARK(BM_BridgeAnswersFromAForeignThread)->Unit(benchmark::kMillisecond);

// Keeps the thread, join and drain pattern of the bridge benchmark, so the difference lies in the
// queue and call path. Each iteration adds 10,000 times the 19 characters of the answer to
// delivered.
void BM_ReferenceLockedDequeOfFunctions(benchmark::State& state) {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    std::size_t delivered = 0;
    const std::function<void(const std::string&)> fail = [&](const std::string& text) { delivered += text.size(); };
    const std::string answer = "network unreachable";
    for (auto _ : state) {
        std::thread sdk([&] {
            for (int i = 0; i < kAnswers; ++i) {
                std::lock_guard lock(mutex);
                // Each entry owns copies of the callback and the text, so copying both is part of
                // the measured cost.
                queue.push_back([fail, answer] { fail(answer); });
            }
        });
        sdk.join();
        for (int i = 0; i < kAnswers; ++i) {
            std::function<void()> action;
            {
                std::lock_guard lock(mutex);
                if (queue.empty()) continue;
                // The action is moved out under the lock but runs after its release, so a callback
                // could queue more work without deadlocking.
                action = std::move(queue.front());
                queue.pop_front();
            }
            if (action) action();
        }
    }
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations() * kAnswers);
}
BENCHMARK(BM_ReferenceLockedDequeOfFunctions)->Unit(benchmark::kMillisecond);

// Both challenge benchmarks hash this same text, so their inputs are equal.
const std::string kVerifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";

void BM_GenerateCodeChallenge(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Vexor::Drivora2::RacingWebViewHelper::GenerateCodeChallenge(kVerifier));
}
BENCHMARK(BM_GenerateCodeChallenge);

// The digest buffer and the text are created inside the loop, so their allocations count towards
// the time.
void BM_ReferenceSha256PlusBase64(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> digest(32);
        unsigned int length = 0;
        EVP_Digest(kVerifier.data(), kVerifier.size(), digest.data(), &length, EVP_sha256(), nullptr);
        // The 32 digest bytes encode to 44 characters ending in one '=', and stripping it leaves
        // 43.
        std::string text = Engine::Base64::Encode(digest);
        while (!text.empty() && text.back() == '=') text.pop_back();
        // Swaps the two Base64 characters that are not URL-safe, which completes the base64url
        // form a PKCE challenge uses.
        for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReferenceSha256PlusBase64);

}  // namespace
