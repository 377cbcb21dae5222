/*
 * Checks a table that hands out ids made of a slot index and a generation. Erasing frees the slot
 * for reuse, and the next Insert there gets a new generation, so an old id finds nothing. The
 * tests follow ids through erase and reuse, the order in which free slots are taken, growth with
 * fixed value addresses, the generation wrap, and a destructor that calls back into the table.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/SlotMap.h"

namespace Engine {
namespace {

using Map = SlotMap<std::string>;

// Joins the slot index and the value, as in "2c", so one comparison checks both the visiting order
// and the slot of each value.
std::vector<std::string> InOrder(const Map& map) {
    std::vector<std::string> out;
    map.ForEach([&](SlotId id, const std::string& value) { out.push_back(std::to_string(id.index) + value); });
    return out;
}

TEST(SlotMapTest, StaleAndNoneIdsAreRefused) {
    Map map;
    const SlotId a = map.Insert("a");
    EXPECT_EQ(*map.Find(a), "a");
    EXPECT_TRUE(map.Erase(a));
    EXPECT_FALSE(map.Erase(a));
    const SlotId b = map.Insert("b");
    // Fatal on failure, because the checks below only mean something when both ids share a slot.
    ASSERT_EQ(b.index, a.index);  // the slot is reused...
    EXPECT_NE(b.generation, a.generation);
    EXPECT_EQ(map.Find(a), nullptr);  // ...and the old id names nothing in it
    EXPECT_FALSE(map.Erase(a));
    EXPECT_EQ(*map.Find(b), "b");
    // Generation 0 marks no entry, so it is refused even with the index of a live slot. The next
    // line pairs a valid generation with an index past the last slot.
    EXPECT_EQ(map.Find(SlotId{b.index, 0}), nullptr);
    EXPECT_EQ(map.Find(SlotId{b.index + 1, b.generation}), nullptr);
    EXPECT_EQ(map.Find(SlotId{}), nullptr);
    EXPECT_EQ(map.IdAt(7).generation, 0u);
    EXPECT_EQ(map.Size(), 1u);
}

TEST(SlotMapTest, IteratesInSlotOrderAndReusesTheLatestFreedSlot) {
    Map map;
    std::vector<SlotId> ids;
    for (const char* v : {"a", "b", "c", "d"}) ids.push_back(map.Insert(v));
    map.Erase(ids[1]);
    map.Erase(ids[3]);
    EXPECT_EQ(InOrder(map), (std::vector<std::string>{"0a", "2c"}));
    // Slot 1 was freed first and slot 3 last, so 3 is taken before 1.
    EXPECT_EQ(map.Insert("e").index, 3u);
    EXPECT_EQ(map.Insert("f").index, 1u);
    EXPECT_EQ(InOrder(map), (std::vector<std::string>{"0a", "1f", "2c", "3e"}));
    EXPECT_EQ(map.IdAt(1), map.IdAt(1));
    EXPECT_EQ(*map.Find(map.IdAt(1)), "f");
}

TEST(SlotMapTest, TakeLowestFirstOrdersTheFreeSlots) {
    Map map;
    std::vector<SlotId> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(map.Insert(std::to_string(i)));
    // Freed in the order 1, 4, 2, so without the reordering the next insert would take slot 2.
    // Once 1, 2 and 4 are used up, the table grows to slot 5.
    for (int i : {1, 4, 2}) map.Erase(ids[i]);
    map.TakeLowestFirst();
    EXPECT_EQ(map.Insert().index, 1u);
    EXPECT_EQ(map.Insert().index, 2u);
    EXPECT_EQ(map.Insert().index, 4u);
    EXPECT_EQ(map.Insert().index, 5u);
}

// Values stay where they are while the table grows past many chunks.
TEST(SlotMapTest, GrowsPast65536EntriesWithValuesInPlace) {
    SlotMap<std::uint32_t> map;
    // Above 65,536, so an index cut to 16 bits would show: slot 65,537 would be mistaken for slot
    // 1.
    constexpr std::uint32_t kCount = 70'000;
    std::vector<SlotId> ids;
    std::vector<const std::uint32_t*> places;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        ids.push_back(map.Insert(i));
        // The address is taken before the later inserts and compared after all of them, which
        // shows that growth did not move the value.
        places.push_back(map.Find(ids.back()));
    }
    EXPECT_EQ(map.SlotCount(), kCount);
    for (std::uint32_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(ids[i].index, i);
        ASSERT_EQ(map.Find(ids[i]), places[i]);
        ASSERT_EQ(*places[i], i);
    }
    EXPECT_TRUE(map.Erase(ids[65'537]));
    EXPECT_EQ(map.Find(ids[65'537]), nullptr);
    const SlotId again = map.Insert(1);
    EXPECT_EQ(again.index, 65'537u);
    EXPECT_EQ(map.Find(again), places[65'537]);
}

TEST(SlotMapTest, NextGenerationSkipsZero) {
    // Adding one to the largest value would wrap to 0, which is kept for ids that name nothing, so
    // the step goes to 1.
    const struct { std::uint32_t from, to; } cases[] = {{1, 2}, {41, 42}, {0xFFFFFFFEu, 0xFFFFFFFFu}, {0xFFFFFFFFu, 1}};
    for (const auto& c : cases) EXPECT_EQ(Map::NextGeneration(c.from), c.to) << c.from;
}

// A slot used up to the largest generation starts again at 1; 0 is never handed out.
TEST(SlotMapTest, GenerationWrapsPastZero) {
    // The constructor argument is the generation a new slot starts with, which brings the wrap
    // within three inserts. A start of 0 is raised to 1, as the last check shows.
    Map map(0xFFFFFFFEu);
    const SlotId first = map.Insert("a");
    EXPECT_EQ(first.generation, 0xFFFFFFFEu);
    map.Erase(first);
    const SlotId second = map.Insert("b");
    EXPECT_EQ(second.generation, 0xFFFFFFFFu);
    map.Erase(second);
    const SlotId third = map.Insert("c");
    EXPECT_EQ(third.index, first.index);
    EXPECT_EQ(third.generation, 1u);
    EXPECT_EQ(map.Find(first), nullptr);
    EXPECT_EQ(map.Find(second), nullptr);
    EXPECT_EQ(*map.Find(third), "c");
    EXPECT_EQ(Map(0).Insert("x").generation, 1u);
}

// The erased value is destroyed after its slot is free, so its destructor may use the table.
TEST(SlotMapTest, ErasedValueDiesAfterItsSlotIsFree) {
    struct Probe {
        SlotMap<std::shared_ptr<Probe>>* map = nullptr;
        SlotId self, seen;
        bool* seenFree = nullptr;
        ~Probe() {
            // Runs inside Erase. Find must already refuse the id, and only then does Insert show
            // that the same slot is free. The empty pointer inserted here is the one entry counted
            // at the end.
            if (map && seenFree) *seenFree = map->Find(self) == nullptr && map->Insert().index == self.index;
        }
    };
    SlotMap<std::shared_ptr<Probe>> map;
    bool seenFree = false;
    // After this statement the table holds the only reference, so Erase destroys the Probe and the
    // reference taken below dies with it.
    const SlotId id = map.Insert(std::make_shared<Probe>());
    Probe& probe = **map.Find(id);
    probe.map = &map;
    probe.self = id;
    probe.seenFree = &seenFree;
    map.Erase(id);
    EXPECT_TRUE(seenFree);
    EXPECT_EQ(map.Size(), 1u);
}

}  // namespace
}  // namespace Engine
