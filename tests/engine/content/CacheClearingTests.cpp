/*
 * Downloads a bundle with two dependencies, plants a second cached version of it, and checks what
 * clearing by bundle name deletes and what it leaves.
 */
#include <gtest/gtest.h>

#include "tests/engine/content/StoreFixture.h"

using Engine::Content;

namespace {

class CacheClearingTest : public StoreTest {};

TEST_F(CacheClearingTest, ClearingABundleRemovesEveryVersionButSparesTheBuiltInShaders) {
    AddBundle("base", "base bytes");
    AddBundle("builtin_shaders_x", "shader bytes");
    AddBundle("cars", "car bytes", {"base", "builtin_shaders_x"});
    AddEntry("car1", "text", "cars", {"garage"});
    OpenFolder();
    std::vector<std::string> names = Content::BundleNamesOf("garage");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"base", "builtin_shaders_x", "cars"}));
    EXPECT_TRUE(Content::BundleNamesOf("nothing").empty());
    const auto fetch = Content::DownloadDependencies("garage");
    ASSERT_TRUE(FramesUntil([&] { return fetch.IsDone(); }));
    Content::Release(fetch);
    // An older version of "cars" left from an earlier catalogue.
    std::ofstream(cache / CacheName("cars", "old car bytes")) << "old car bytes";
    EXPECT_EQ(SizeOf({"garage"}), 0);

    // Two files go: the downloaded version and the planted one. The cache name depends on the
    // bytes, so both can lie side by side for one bundle.
    EXPECT_EQ(Content::ClearCachedBundle("cars"), 2);
    EXPECT_EQ(Content::ClearCachedBundle("builtin_shaders_x"), 0);
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{CacheName("base", "base bytes"), CacheName("builtin_shaders_x", "shader bytes")}));
    // The dependencies are still cached, so just the bytes of cars itself are missing again.
    EXPECT_EQ(SizeOf({"garage"}), static_cast<std::int64_t>(std::string("car bytes").size()));
    // A name with a path in it matches no bundle and deletes nothing.
    EXPECT_EQ(Content::ClearCachedBundle("../cars"), 0);
}

}  // namespace
