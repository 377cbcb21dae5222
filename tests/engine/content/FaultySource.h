#pragma once
// A content source for tests: the store's real files, with size queries, fetches and releases
// made to fail or hold as the test says. It may be changed while the store is open.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/content/ContentStore.h"

struct FaultySource : Engine::ContentSource {
    /// True makes a size query naming the key fail.
    std::function<bool(std::string_view key)> failQuery;
    /// A fraction (0 to 1) makes the bundle's fetch fail once that share of its bytes arrived.
    std::function<std::optional<double>(std::string_view bundle)> failFetchAt;
    /// True keeps the bundle's fetch from starting (or going on, for a folder store).
    std::function<bool(std::string_view bundle)> stall;
    /// A folder store copies whole bundles inside the call that starts a fetch.
    bool completeAtOnce = false;
    /// Releases throw ContentError and release nothing.
    bool refuseRelease = false;

    /// Clears every fault.
    void Reset() {
        failQuery = {};
        failFetchAt = {};
        stall = {};
        completeAtOnce = false;
        refuseRelease = false;
    }

    bool AnswersSizeQuery(std::string_view key) override { return !(failQuery && failQuery(key)); }
    std::optional<double> FailFetchAt(std::string_view bundle) override { return failFetchAt ? failFetchAt(bundle) : std::nullopt; }
    bool Stalls(std::string_view bundle) override { return stall && stall(bundle); }
    bool CopiesAtOnce() const override { return completeAtOnce; }
    bool AllowsRelease() const override { return !refuseRelease; }
};
