#include <vector>

#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

struct Marker : Component {};

class RefTest : public EngineTest {};

}  // namespace

TEST_F(RefTest, AHandleToAFreedSlotStaysNoneWhenTheSlotIsTakenAgain) {
    GameObject& first = GameObject::Create("First");
    const ObjectId firstId = first.Id();
    Ref<GameObject> stale(first);
    DestroyNow(first);
    EXPECT_FALSE(stale);
    GameObject& second = GameObject::Create("Second");
    // The freed slot is the one taken next: the stale handle names it with an older generation.
    ASSERT_EQ(second.Id().index, firstId.index);
    ASSERT_NE(second.Id().generation, firstId.generation);
    Ref<GameObject> fresh(second);
    EXPECT_TRUE(stale.IsNone());
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(fresh.Get(), &second);
    // A component handle, freed and taken again by a component of another object.
    Marker& marker = second.AddComponent<Marker>();
    Ref<Marker> staleMarker(marker);
    GameObject& third = GameObject::Create("Third");
    DestroyNow(marker);
    Marker& other = third.AddComponent<Marker>();
    ASSERT_EQ(other.Id().index, staleMarker.Id().index);
    EXPECT_EQ(staleMarker.Get(), nullptr);
    EXPECT_EQ(Ref<Marker>(other).Get(), &other);
}

TEST_F(RefTest, IdsOutsideTheTableOrOfGenerationZeroNameNothing) {
    GameObject& o = GameObject::Create("O");
    EXPECT_EQ(detail::Resolve(ObjectId{}), nullptr);
    EXPECT_EQ(detail::Resolve(ObjectId{o.Id().index, 0}), nullptr);
    EXPECT_EQ(detail::Resolve(ObjectId{o.Id().index, o.Id().generation + 1}), nullptr);
    EXPECT_EQ(detail::Resolve(ObjectId{0xFFFFFFF0u, o.Id().generation}), nullptr);
    EXPECT_EQ(detail::Resolve(o.Id()), &o);
}

TEST_F(RefTest, HandlesKeepResolvingWhileTheTableGrows) {
    std::vector<GameObject*> made;
    std::vector<Ref<GameObject>> refs;
    // Enough objects that the table moves to bigger storage several times on the way.
    for (int i = 0; i < 5000; ++i) {
        made.push_back(&GameObject::Create("O"));
        refs.emplace_back(*made.back());
    }
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(refs[i].Get(), made[i]) << i;
    for (int i = 0; i < 5000; i += 2) DestroyNow(*made[i]);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(refs[i].Get(), i % 2 ? made[i] : nullptr) << i;
}
