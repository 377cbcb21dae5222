/*
 * Checks the rule that decides when a folder may be synced after saves into it. Landed saves are
 * added with their batch number, and TakeReady is told through a callback which saves are still
 * landing. A folder is held while a save into that same folder is landing from its newest landed
 * batch or an earlier one. Each table row is run first with some saves landing and then with none.
 */
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/PendingFolders.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Batch 0 marks a save outside any batch; such a save is not held back by batches still landing.
struct Save {
    std::string folder;
    std::uint64_t batch;
};

struct ReadyCase {
    const char* name;
    std::vector<Save> landed;   // in the order they landed
    std::vector<Save> landing;  // still in the kernel
    std::vector<std::string> ready;
};

// Which folders may be synced, given the saves that landed and those still landing.
const ReadyCase kReadyCases[] = {
    {"a batch part landed waits for the rest of it", {{"data", 1}, {"data", 1}}, {{"data", 1}}, {}},
    {"a batch landed whole is ready", {{"data", 1}, {"data", 1}}, {}, {"data"}},
    {"a later batch still landing does not hold it back", {{"data", 1}}, {{"data", 2}}, {"data"}},
    {"an earlier batch still landing holds it back", {{"data", 2}}, {{"data", 1}}, {}},
    {"saves landing elsewhere do not hold it back", {{"data", 1}}, {{"data/prefs", 1}}, {"data"}},
    {"the newest batch landed there counts", {{"data", 1}, {"data", 3}}, {{"data", 2}}, {}},
    {"each folder is decided alone, in the order added",
     {{"data/prefs", 2}, {"data", 1}, {"data/cars", 2}},
     {{"data", 1}},
     {"data/prefs", "data/cars"}},
    {"a save outside a batch waits for no batch", {{"data", 0}}, {{"data", 1}}, {"data"}},
};

TEST(PendingFoldersTest, AFolderIsSyncedOnceTheSavesBeforeItHaveLanded) {
    for (const ReadyCase& c : kReadyCases) {
        SCOPED_TRACE(c.name);
        PendingFolders pending;
        for (const Save& save : c.landed) pending.Add(save.folder, save.batch);
        // TakeReady passes in a visitor, and this calls it once per save still landing. For landed
        // batches 1 and 3 with batch 2 landing, the newest is 3, so 2 counts as earlier and the
        // folder waits.
        const auto landing = [&](auto&& visit) {
            for (const Save& save : c.landing) visit(fs::path(save.folder), save.batch);
        };
        std::vector<std::string> ready;
        for (const fs::path& folder : pending.TakeReady(landing)) ready.push_back(folder.string());
        EXPECT_EQ(ready, c.ready);

        // What was held is synced once the rest has landed, and no folder is synced twice.
        std::multiset<std::string> synced(ready.begin(), ready.end());
        // An empty callback means nothing is landing any more, so the folders held back above must
        // now come out.
        for (const fs::path& folder : pending.TakeReady([](auto&&) {})) synced.insert(folder.string());
        std::set<std::string> folders;
        for (const Save& save : c.landed) folders.insert(save.folder);
        // The multiset keeps duplicates, while the expected side starts from a set. They match
        // only if each folder came out exactly once over both calls, however many saves landed in
        // it.
        EXPECT_EQ(synced, std::multiset<std::string>(folders.begin(), folders.end()));
        EXPECT_TRUE(pending.TakeReady([](auto&&) {}).empty());
    }
}

}  // namespace
}  // namespace Engine
