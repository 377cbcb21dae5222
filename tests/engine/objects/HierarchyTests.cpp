/*
 * Checks that a tree of GameObjects keeps its order, poses, component lookups, tags and change
 * stamps right while it is edited. The pose tests compare the engine's answers with ones worked
 * out separately here: UndoChain maps a world point down the parents one level at a time, and
 * Fresh rebuilds a world pose from local poses alone. Where the comparison is bit for bit, these
 * helpers must do their float operations in the engine's order, so even an algebraically equal
 * rearrangement can fail a test. Loops that build a tree per case call Loop::Reset() first, and
 * stamp comparisons advance the change epoch after the setup, so that the setup's stamps cannot
 * stand in for those of the write under test.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {
// Base and Derived form a two-step chain, so a Derived component must be found when Base is asked
// for but not when exactly Base is. Other shares only Component with them and serves as the
// unrelated type.
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
// Not a Component, yet lookups by it must work. The virtual destructor makes it polymorphic, and
// the value of sides shows whether a found pointer lands on the real Shape part.
struct Shape {
    virtual ~Shape() = default;
    int sides = 3;
};
// The component part sits after another base, so a cast moves the pointer.
struct Badge : Shape, Component {};
// The opposite base order to Badge: here the Component part comes first, so it is the cast to
// Shape that moves the pointer.
struct Sticker : Component, Shape {};
// Private inheritance makes the Shape part inaccessible from outside, so a runtime cast from
// Component to Shape fails and a lookup by Shape must leave this type out.
struct Hidden : Component, private Shape {};
}  // namespace

using HierarchyTest = EngineTest;

// The order goes A B C, then B C A once A is last, then C B A once C is put at index 0. A name
// with a slash is followed level by level, and a missing step gives nullptr instead of the deepest
// match.
TEST_F(HierarchyTest, ChildrenKeepOrderAndSiblingIndexMoves) {
    GameObject& root = GameObject::Create("Root");
    GameObject& a = root.CreateChild("A");
    GameObject& b = root.CreateChild("B");
    GameObject& c = root.CreateChild("C");
    EXPECT_EQ(b.SiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(&root.Child(0), &b);
    EXPECT_EQ(&root.Child(2), &a);
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0).Name(), "C");
    EXPECT_EQ(root.Find("B"), &b);
    b.CreateChild("Deep");
    EXPECT_NE(root.Find("B/Deep"), nullptr);
    EXPECT_EQ(root.Find("B/Missing"), nullptr);
}

// SetParent keeps the world pose by default and the local pose when its second argument is false;
// both are followed on the same child.
TEST_F(HierarchyTest, ReparentingKeepsWorldPoseAndRefusesCycles) {
    GameObject& parent = GameObject::Create("P");
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& child = GameObject::Create("C");
    child.SetPosition({10, 0, 5});
    child.SetParent(&parent);
    EXPECT_NEAR((child.Position() - Vector3(10, 0, 5)).magnitude(), 0.0f, 1e-4f);
    // The child lies (0, 0, 5) from the parent in world terms. The parent's quarter turn about y
    // takes local -x to world +z, so undoing it gives (-5, 0, 0).
    EXPECT_NEAR((child.LocalPosition() - Vector3(-5, 0, 0)).magnitude(), 0.0f, 1e-4f);
    // With the local pose kept and no parent left, the local (-5, 0, 0) becomes the world position
    // as it stands.
    child.SetParent(nullptr, false);
    EXPECT_NEAR((child.Position() - Vector3(-5, 0, 0)).magnitude(), 0.0f, 1e-4f);
    child.SetParent(&parent);
    // The capture has to exist before the refused call, as it is what sees the error. Parent is an
    // ancestor of child at this point, so accepting the call would close a loop in the tree.
    LogCapture log;
    parent.SetParent(&child);
    EXPECT_TRUE(log.Has(LogLevel::Error, "descendant"));
    EXPECT_EQ(parent.Parent(), nullptr);
}

// Compares within a tolerance, because the point mapping and the inverse matrix reach the answer
// through different float operations. The leaf repeats the check through SetPosition, which has to
// undo the same parents to find a local position.
TEST_F(HierarchyTest, WorldPointsMapIntoAChainOfRotatedScaledParentsAsTheInverseMatrixDoes) {
    GameObject& root = GameObject::Create("Root");
    root.SetLocalPosition({3, -2, 7});
    root.SetLocalRotation(Quaternion::Euler(10, 200, -35));
    root.SetLocalScale({2, 0.5f, -1.5f});
    GameObject& middle = root.CreateChild("Middle");
    middle.SetLocalPosition({-1, 4, 0.5f});
    // A slightly unnormalised rotation: the pose matrix treats it as the unit one.
    const Quaternion q = Quaternion::Euler(-60, 15, 80);
    // Scaling all four parts by 1.001 makes the squared length about 1.002, so code that takes the
    // rotation as unit length would be off by roughly 0.2 percent, far beyond the tolerance for
    // the distant points.
    middle.SetLocalRotation(Quaternion(q.x * 1.001f, q.y * 1.001f, q.z * 1.001f, q.w * 1.001f));
    middle.SetLocalScale({1, 3, 0.25f});
    GameObject& leaf = middle.CreateChild("Leaf");
    for (const Vector3 world : {Vector3(0, 0, 0), Vector3(12.5f, -3, 40), Vector3(-100, 55, 0.01f)}) {
        const Vector3 expected = middle.WorldToLocalMatrix().MultiplyPoint3x4(world);
        EXPECT_NEAR((middle.InverseTransformPoint(world) - expected).magnitude(), 0.0f, 1e-3f) << world.ToString();
        leaf.SetPosition(world);
        EXPECT_NEAR((leaf.Position() - world).magnitude(), 0.0f, 1e-3f) << world.ToString();
    }
    // A zero scale has no inverse: the answer is the general inverse's, whatever it makes of it.
    root.SetLocalRotation(Quaternion::identity);
    // The flat scale is put on the root, not on middle, so the zero has to be noticed further up
    // the chain than the object that is asked.
    root.SetLocalScale({1, 0, 1});
    EXPECT_EQ(middle.InverseTransformPoint({5, 6, 7}), middle.WorldToLocalMatrix().MultiplyPoint3x4({5, 6, 7}));
}

namespace {

// One level of mapping a world point down the parents, worked out in full: the local position
// taken away, the transposed rotation by q / |q|, the scale divided out unless it is one.
Vector3 UndoLevel(const GameObject& o, const Vector3& p) {
    const Quaternion& q = o.LocalRotation();
    const float n = Quaternion::Dot(q, q);
    // Dividing by the squared length makes any nonzero q act as its unit rotation. A zero q fails
    // the test n > 0, so s and sw are 0 and a finite point is left unturned instead of being
    // divided by zero.
    const float s = n > 0.0f ? 2.0f / n : 0.0f, sw = s * q.w;
    const Vector3 u(q.x, q.y, q.z), d = p - o.LocalPosition();
    const Vector3 c = Vector3::Cross(u, d);
    // The grouping of these terms is part of the expected result: float addition is not
    // associative, so another order can change the last bit or the sign of a zero and break the
    // bit comparisons.
    const Vector3 r = d - c * sw + Vector3::Cross(u, c) * s;
    const Vector3& k = o.LocalScale();
    // A zero scale component would divide by zero here, so the tests do not use this helper for
    // flattened chains and compare with the matrix inverse instead.
    return k.x == 1.0f && k.y == 1.0f && k.z == 1.0f ? r : Vector3(r.x / k.x, r.y / k.y, r.z / k.z);
}

// The recursion climbs to the root before any level is undone, so the outermost parent comes off
// first and o's own level last. The result is in o's local space, which is also the local position
// of a child of o placed at world.
Vector3 UndoChain(const GameObject& o, const Vector3& world) { return UndoLevel(o, o.Parent() ? UndoChain(*o.Parent(), world) : world); }

// The same bits in each coordinate, or a NaN in both (which NaN comes out of two is the
// compiler's choice of operand order).
bool SameBits(const Vector3& a, const Vector3& b) {
    // memcmp tells -0 from +0, which == does not, and the NaN test comes first because two NaNs
    // may carry different bits.
    const auto same = [](float x, float y) { return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

}  // namespace

// A level at the origin, unturned and unscaled (a folder of parts under a moving body) hands
// points on as they come, and must give the bits the full arithmetic gives: signed zeros,
// infinities and NaNs included, and again after it moves away and back.
TEST_F(HierarchyTest, WorldPointsMapThroughAnUntouchedLevelBitForBit) {
    // The values cover the float cases where a shortcut could differ from the full sum: zeros of
    // both signs, the subnormal 1e-44f, 3e38f close to the largest float, infinities and NaNs of
    // both signs.
    const Vector3 points[] = {{12.5f, -3, 40},   {0, 0, 0},   {-0.0f, 5, -0.0f}, {1e-44f, -1e-44f, 2}, {INFINITY, 1, 2},
                              {1, -INFINITY, 2}, {NAN, 1, 2}, {1, 2, -NAN},      {3e38f, -3e38f, 1},  {-7.25f, 0, 1e-44f},
                              {0, -0.0f, 3},     {0, 0, INFINITY}};
    struct Case {
        const char* name;
        Vector3 rootPosition;
        Quaternion rootRotation;
        Vector3 folderPosition;
        Quaternion folderRotation;
    };
    // Turning nothing is not the same as changing no bits. For the point (INFINITY, 1, 2) an
    // identity rotation still multiplies infinity by its zero parts in the cross product, which
    // gives NaN, and a part of minus zero or a w of -1 can change the sign of a zero. The expected
    // values therefore come from UndoChain, not from the point itself.
    const Case cases[] = {
        {"under a moved and turned root", {3, -2, 7}, Quaternion::Euler(10, 200, -35), Vector3::zero, Quaternion::identity},
        {"under an untouched root", Vector3::zero, Quaternion::identity, Vector3::zero, Quaternion::identity},
        {"at minus zero", Vector3::zero, Quaternion::identity, {-0.0f, 0, 0}, Quaternion::identity},
        {"turned by a minus zero part", Vector3::zero, Quaternion::identity, Vector3::zero, {0, -0.0f, 0, 1}},
        {"turned by minus one", Vector3::zero, Quaternion::identity, Vector3::zero, {0, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop::Reset();
        GameObject& root = GameObject::Create("Root");
        root.SetLocalPosition(c.rootPosition);
        root.SetLocalRotation(c.rootRotation);
        GameObject& folder = root.CreateChild("Folder");
        folder.SetLocalPosition(c.folderPosition);
        folder.SetLocalRotation(c.folderRotation);
        GameObject& part = folder.CreateChild("Part");
        // Checks two routes to the same numbers: mapping the point through the folder, and setting
        // a child's world position and reading back its local one. It captures by reference, so
        // each call sees the tree as it then stands.
        auto expectSame = [&] {
            for (const Vector3& world : points) {
                const Vector3 want = UndoChain(folder, world);
                EXPECT_TRUE(SameBits(folder.InverseTransformPoint(world), want)) << world.ToString();
                part.SetPosition(world);
                EXPECT_TRUE(SameBits(part.LocalPosition(), want)) << world.ToString();
            }
        };
        expectSame();
        // The step is small but real: if the folder were still treated as untouched, z would come
        // out 0.001 too large. Moving it back afterwards checks that the shortcut returns with the
        // right bits.
        folder.SetLocalPosition({0, 0, 1e-3f});
        expectSame();
        folder.SetLocalPosition(c.folderPosition);
        expectSame();
        // Only the root changes here, so the folder's own state is as before and the new answer
        // must come from the level above it.
        root.SetLocalPosition({-4, 1, 0.5f});
        expectSame();
    }
}

// A rotation set as a turn and two Euler angles is worked out when first read: whichever way it
// is read first, and after the writes that replace it, it gives the bits of the product set at
// once, and the write stamps the change as that one does.
TEST_F(HierarchyTest, DeferredTurnReadsAsItsProductBitForBit) {
    struct Case {
        Quaternion turn;
        float x, y;
    };
    // The angles include a minus zero, a subnormal and values near a full turn, paired with turns
    // that are plain, mirrored by half a circle or slightly rolled.
    const Case cases[] = {{Quaternion::Euler(0, 180, -7), 123.5f, -20},
                          {Quaternion::identity, -0.0f, 0},
                          {Quaternion::Euler(0, 180, 0), 359, 60},
                          {Quaternion::Euler(0, 180, 3), 1e-44f, -60}};
    // Compares all four parts as raw bytes, so q and -q count as different although they turn
    // things alike.
    const auto same = [](const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const auto sameFloats = [](const std::vector<float>& a, const std::vector<float>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
    };
    using Read = std::function<std::vector<float>(GameObject&)>;
    // Each entry is used as the first read after the deferred write, so each one on its own must
    // bring the pending rotation up to date. Results are flattened to floats so that one
    // comparison serves reads of different shapes.
    const std::pair<const char*, Read> reads[] = {
        {"local", [](GameObject& o) { const Quaternion q = o.LocalRotation(); return std::vector<float>{q.x, q.y, q.z, q.w}; }},
        {"euler", [](GameObject& o) { const Vector3 e = o.LocalEulerAngles(); return std::vector<float>{e.x, e.y, e.z}; }},
        {"world", [](GameObject& o) { const Quaternion q = o.Rotation(); return std::vector<float>{q.x, q.y, q.z, q.w}; }},
        {"matrix",
         [](GameObject& o) {
             const Matrix4x4 m = o.LocalToWorldMatrix();
             std::vector<float> v(16);
             std::memcpy(v.data(), &m, sizeof m);
             return v;
         }},
        {"point", [](GameObject& o) { const Vector3 p = o.InverseTransformPoint({4, -1.5f, 9}); return std::vector<float>{p.x, p.y, p.z}; }},
        {"copy", [](GameObject& o) { const Quaternion q = Instantiate(o).LocalRotation(); return std::vector<float>{q.x, q.y, q.z, q.w}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The two angles are x and y with z fixed at 0, and the turn stands on the left.
        // Quaternion products do not commute, so swapping the factors would describe another
        // rotation.
        const Quaternion want = c.turn * Quaternion::Euler(c.x, c.y, 0.0f);
        for (const auto& [name, read] : reads) {
            SCOPED_TRACE(name);
            // A new tree for every kind of read, because after one read the rotation is no longer
            // pending and the next kind would not be tested as the first.
            Loop::Reset();
            GameObject& root = GameObject::Create("Root");
            root.SetPositionAndRotation({3, -2, 7}, Quaternion::Euler(10, 200, -35));
            GameObject& deferred = root.CreateChild("Deferred");
            GameObject& direct = root.CreateChild("Direct");
            // Creating the two children already stamped them. Moving to a new epoch means that
            // equal stamps below can only come from both writes stamping, or neither.
            GameObject::AdvanceChangeEpoch();
            deferred.SetLocalRotation(c.turn, c.x, c.y);
            direct.SetLocalRotation(want);
            EXPECT_EQ(deferred.ChangeStamp(), direct.ChangeStamp());
            EXPECT_TRUE(sameFloats(read(deferred), read(direct)));
            EXPECT_TRUE(same(deferred.LocalRotation(), want));
        }
        Loop::Reset();
        // Each block below defers a rotation and then overwrites it through a different setter
        // before anything reads it. A pending turn that outlived the overwrite would show up in
        // place of Euler(5, 6, 7).
        GameObject& o = GameObject::Create("Replaced");
        const Quaternion other = Quaternion::Euler(5, 6, 7);
        o.SetLocalRotation(c.turn, c.x, c.y);
        o.SetLocalRotation(other);
        EXPECT_TRUE(same(o.LocalRotation(), other));
        o.SetLocalRotation(c.turn, c.x, c.y);
        o.SetPositionAndRotation({1, 2, 3}, other);
        EXPECT_TRUE(same(o.LocalRotation(), other));
        o.SetLocalRotation(c.turn, c.x, c.y);
        o.SetLocalEulerAngles({5, 6, 7});
        EXPECT_TRUE(same(o.LocalRotation(), other));
    }
}

// A pose set as a position and a heading works out its look rotation when first read: under
// unturned and turned parents, after the parents move, turn, rescale or the object moves to
// another parent, and whichever way it is read, it reads as the pose set with the rotation worked
// out at once, and an object that takes its local pose over reads the same too.
TEST_F(HierarchyTest, DeferredLookRotationReadsAsTheRotationSetAtOnceBitForBit) {
    // Includes headings that give no clear sideways direction against the up vector: straight up,
    // zero length, and almost straight down. Whatever LookRotation makes of them is what the
    // deferred form must give.
    const Vector3 headings[] = {{3, 0.5f, -4}, {0, 1, 0}, {0, 0, 0}, {-0.0f, -0.0f, 2}, {1e-30f, -7, 1e-30f}};
    const Quaternion roots[] = {Quaternion::identity, Quaternion::Euler(10, 200, -35)};
    using Step = std::function<void(GameObject& parent, GameObject& other, GameObject& o)>;
    // What happens between the write and the first read. The local rotation belongs to the parents
    // as they were at the write: if a parent turns by 33 degrees afterwards, the object must turn
    // with it. Working the rotation out against the parent's new pose would wrongly leave the
    // object on its old heading.
    const std::pair<const char*, Step> between[] = {
        {"nothing", [](GameObject&, GameObject&, GameObject&) {}},
        {"parent moved", [](GameObject& p, GameObject&, GameObject&) { p.SetLocalPosition({-4, 8, 0.25f}); }},
        {"parent turned", [](GameObject& p, GameObject&, GameObject&) { p.SetLocalRotation(Quaternion::Euler(0, 33, 5)); }},
        {"parent rescaled", [](GameObject& p, GameObject&, GameObject&) { p.SetLocalScale({2, 0.5f, 3}); }},
        {"reparented, world pose kept", [](GameObject&, GameObject& other, GameObject& o) { o.SetParent(&other); }},
        {"reparented, local pose kept", [](GameObject&, GameObject& other, GameObject& o) { o.SetParent(&other, false); }},
    };
    // Bits, so that signed zeros tell apart.
    using Read = std::function<std::vector<std::uint32_t>(GameObject&)>;
    // Copies the value's bytes into 32-bit words, so it works for any type made only of floats.
    // Unlike SameBits, a NaN matches here only if its bits are the same too.
    const auto floats = [](const auto& value) {
        std::vector<std::uint32_t> v(sizeof value / sizeof(float));
        std::memcpy(v.data(), &value, sizeof value);
        return v;
    };
    const std::pair<const char*, Read> reads[] = {
        {"local", [&](GameObject& o) { return floats(o.LocalRotation()); }},
        {"world", [&](GameObject& o) { return floats(o.Rotation()); }},
        {"matrix", [&](GameObject& o) { return floats(o.LocalToWorldMatrix()); }},
        {"point", [&](GameObject& o) { return floats(o.InverseTransformPoint({4, -1.5f, 9})); }},
        {"child", [&](GameObject& o) { return floats(o.CreateChild("Child").Position()); }},
        {"copy", [&](GameObject& o) { return floats(Instantiate(o).LocalRotation()); }},
        {"taken over",
         [&](GameObject& o) {
             GameObject& taker = o.Parent()->CreateChild("Taker");
             taker.SetLocalPositionAndRotationOf(o);
             return floats(taker.Rotation());
         }},
    };
    // Five headings, two root turns, six steps and seven reads make 420 trees, each with exactly
    // one kind of first read.
    for (const Vector3& heading : headings)
        for (const Quaternion& rootTurn : roots)
            for (const auto& [stepName, step] : between)
                for (const auto& [readName, read] : reads) {
                    SCOPED_TRACE(testing::Message() << heading.x << " " << heading.y << " " << heading.z << " " << rootTurn.w << " "
                                                    << stepName << " " << readName);
                    Loop::Reset();
                    GameObject& root = GameObject::Create("Root");
                    root.SetPositionAndRotation({3, -2, 7}, rootTurn);
                    GameObject& parent = root.CreateChild("Parent");
                    GameObject& other = root.CreateChild("Other");
                    // Other gets Parent's local rotation but its own position, so a move between
                    // them changes the place and leaves the turn the same until a step changes
                    // Parent.
                    other.SetLocalPositionAndRotationOf(parent);
                    other.SetLocalPosition({1, 1, 1});
                    GameObject& deferred = parent.CreateChild("Deferred");
                    GameObject& direct = parent.CreateChild("Direct");
                    GameObject::AdvanceChangeEpoch();
                    deferred.SetPositionAndLookRotation({5, 0, -6}, heading);
                    direct.SetPositionAndRotation({5, 0, -6}, Quaternion::LookRotation(heading, Vector3::up));
                    // Only the stamp and the position are compared before the step. Reading a
                    // rotation here would work out the deferred one too early, and the step would
                    // no longer run against a pending rotation.
                    EXPECT_EQ(deferred.ChangeStamp(), direct.ChangeStamp());
                    EXPECT_EQ(floats(deferred.LocalPosition()), floats(direct.LocalPosition()));
                    // The step runs once for each object before either is read. The steps that
                    // write to the parent set fixed values instead of adding to them, so running
                    // one twice leaves the parent as running it once would.
                    step(parent, other, deferred);
                    step(parent, other, direct);
                    EXPECT_EQ(read(deferred), read(direct));
                    EXPECT_EQ(floats(deferred.LocalRotation()), floats(direct.LocalRotation()));
                }
    // A root has no parents to undo; a later write replaces the deferred rotation.
    Loop::Reset();
    // Without a parent the world and local rotations are the same, so the expected value is the
    // plain look rotation.
    GameObject& o = GameObject::Create("Root icon");
    o.SetPositionAndLookRotation({1, 2, 3}, {1, 0, 1});
    EXPECT_EQ(floats(o.Rotation()), floats(Quaternion::LookRotation({1, 0, 1}, Vector3::up)));
    o.SetPositionAndLookRotation({1, 2, 3}, {0, 0, -1});
    o.SetLocalRotation(Quaternion::Euler(5, 6, 7));
    EXPECT_EQ(floats(o.LocalRotation()), floats(Quaternion::Euler(5, 6, 7)));
}

// Chains short and long (past the levels a walk keeps at hand), with moved, turned, scaled and
// untouched levels: each object maps world points as the level-by-level arithmetic does, bit for
// bit, and a zero scale anywhere above leaves the answer to the general inverse.
TEST_F(HierarchyTest, WorldPointsMapDownChainsOfAnyDepthBitForBit) {
    const Vector3 points[] = {{12.5f, -3, 40}, {-0.0f, 5, -0.0f}, {1e-44f, -1e-44f, 2}, {INFINITY, 1, 2}, {NAN, 1, 2}};
    // The depths run from a lone root to 17 levels, with neighbouring values in the middle so that
    // an error of one level in the walk shows up.
    for (const int depth : {1, 2, 7, 8, 9, 12, 17}) {
        SCOPED_TRACE(depth);
        Loop::Reset();
        // The front is the root and the back is the deepest level, which is the one whose space
        // the points are mapped into.
        std::vector<GameObject*> chain{&GameObject::Create("Level0")};
        for (int i = 1; i < depth; ++i) chain.push_back(&chain.back()->CreateChild("Level" + std::to_string(i)));
        for (int i = 0; i < depth; ++i) {
            // The kinds of level repeat every three: index 0 is moved and turned, 1 is also
            // scaled, 2 stays as created. The deepest level is thus untouched for depths 9 and 12,
            // scaled for 2, 8 and 17, and turned only for 1 and 7.
            if (i % 3 == 2) continue;  // untouched
            const float f = static_cast<float>(i + 1);
            chain[i]->SetLocalPosition({f, -0.5f * f, 0.25f});
            chain[i]->SetLocalRotation(Quaternion::Euler(10.0f * f, -25.0f + f, 7.0f * f));
            // The negative y mirrors the level, so a sign lost while undoing the scale would show.
            if (i % 3 == 1) chain[i]->SetLocalScale({1.5f, -0.5f, 2.0f});
        }
        GameObject& leaf = chain.back()->CreateChild("Leaf");
        for (const Vector3& world : points) {
            const Vector3 want = UndoChain(*chain.back(), world);
            EXPECT_TRUE(SameBits(chain.back()->InverseTransformPoint(world), want)) << world.ToString();
            leaf.SetPosition(world);
            EXPECT_TRUE(SameBits(leaf.LocalPosition(), want)) << world.ToString();
        }
        // Flattens each end of the chain in turn, the root being the furthest level from the point
        // and the back the nearest. At depth 1 both are the same object and the check simply
        // repeats.
        for (GameObject* flat : {chain.front(), chain.back()}) {
            const Vector3 kept = flat->LocalScale();
            flat->SetLocalScale({1, 0, 1});
            const Vector3 world(5, 6, 7);
            EXPECT_TRUE(SameBits(chain.back()->InverseTransformPoint(world), chain.back()->WorldToLocalMatrix().MultiplyPoint3x4(world)))
                << flat->Name();
            leaf.SetPosition(world);
            EXPECT_TRUE(SameBits(leaf.LocalPosition(), chain.back()->WorldToLocalMatrix().MultiplyPoint3x4(world))) << flat->Name();
            // With the scale restored, the answer must be the level-by-level one again, so
            // noticing a zero scale must not outlast the write that removes it.
            flat->SetLocalScale(kept);
            EXPECT_TRUE(SameBits(chain.back()->InverseTransformPoint(world), UndoChain(*chain.back(), world))) << flat->Name();
        }
    }
}

// Each level keeps how it undoes (turned, untouched, scaled, scaled by 0) from its last write:
// whichever write comes next to a root or to the level under it, and whether the level was used
// before it or not, a point set below it lands where the level-by-level arithmetic on the pose as
// it now stands puts it, bit for bit, and where the general inverse puts it under a zero scale.
TEST_F(HierarchyTest, WorldPointsSetBelowFollowEveryKindOfWriteAboveBitForBit) {
    const Vector3 points[] = {{12.5f, -3, 40}, {0, 0, 0}, {-0.0f, 5, -0.0f}, {INFINITY, 1, 2}};
    using Write = std::function<void(GameObject& level, GameObject& other)>;
    // Grouped by what they touch: position, scale, rotation, or position and rotation together.
    // Several undo others, such as unscaled after scaled, so a level has to leave a state as
    // reliably as it enters it.
    const std::pair<const char*, Write> writes[] = {
        {"moved", [](GameObject& l, GameObject&) { l.SetLocalPosition({3, -2, 7}); }},
        {"scaled", [](GameObject& l, GameObject&) { l.SetLocalScale({2, 0.5f, -1.5f}); }},
        {"unscaled", [](GameObject& l, GameObject&) { l.SetLocalScale(Vector3::one); }},
        {"back at the origin", [](GameObject& l, GameObject&) { l.SetLocalPosition(Vector3::zero); }},
        {"unturned", [](GameObject& l, GameObject&) { l.SetLocalRotation(Quaternion::identity); }},
        {"turned", [](GameObject& l, GameObject&) { l.SetLocalRotation(Quaternion::Euler(10, 200, -35)); }},
        {"turn deferred", [](GameObject& l, GameObject&) { l.SetLocalRotation(Quaternion::Euler(0, 180, 3), 123.5f, -20); }},
        {"flattened", [](GameObject& l, GameObject&) { l.SetLocalScale({1, 0, 1}); }},
        {"both set", [](GameObject& l, GameObject&) { l.SetPositionAndRotation({-4, 1, 0.5f}, Quaternion::Euler(5, 6, 7)); }},
        {"look deferred", [](GameObject& l, GameObject&) { l.SetPositionAndLookRotation({1, 2, 3}, {3, 0.5f, -4}); }},
        {"taken over", [](GameObject& l, GameObject& o) { l.SetLocalPositionAndRotationOf(o); }},
        {"unturned at the origin", [](GameObject& l, GameObject&) { l.SetPositionAndRotation(Vector3::zero, Quaternion::identity); }},
    };
    // The same pairs are run with the written level being the root, which has nothing above it,
    // and then middle, which has the root above it and the leaf below.
    for (const bool onRoot : {true, false}) {
        Loop::Reset();
        GameObject& root = GameObject::Create("Root");
        GameObject& middle = root.CreateChild("Middle");
        GameObject& leaf = middle.CreateChild("Leaf");
        GameObject& other = root.CreateChild("Other");
        other.SetLocalPosition({0.5f, 0.25f, -8});
        // Other's rotation is itself set as a turn and two angles, so taking its pose over can
        // meet a rotation that has not been read yet.
        other.SetLocalRotation(Quaternion::Euler(0, 90, 0), 45, 10);
        GameObject& level = onRoot ? root : middle;
        int round = 0;
        // Every write after every other one, the level used between them or not.
        for (const auto& [firstName, first] : writes)
            for (const auto& [secondName, second] : writes) {
                // Positions and rotations carry over from one pair to the next, so the names give
                // the last two writes but not the whole pose.
                SCOPED_TRACE(testing::Message() << onRoot << " " << firstName << " then " << secondName);
                first(level, other);
                if (++round % 2 == 0) leaf.SetPosition({1, 1, 1});
                second(level, other);
                bool flat = false;
                // Looking at y alone is enough because {1, 0, 1} is the only zero scale written
                // here. The walk begins at middle and includes the root, since a zero at either
                // level rules out undoing level by level.
                for (const GameObject* o = &middle; o; o = o->Parent()) flat = flat || o->LocalScale().y == 0.0f;
                for (const Vector3& world : points) {
                    const Vector3 want = flat ? middle.WorldToLocalMatrix().MultiplyPoint3x4(world) : UndoChain(middle, world);
                    leaf.SetPosition(world);
                    EXPECT_TRUE(SameBits(leaf.LocalPosition(), want)) << world.ToString();
                    EXPECT_TRUE(SameBits(middle.InverseTransformPoint(world), want)) << world.ToString();
                }
                // Without this, one flattened round would leave the level flat for the following
                // pairs, and they would compare with the general inverse instead of the
                // level-by-level arithmetic.
                level.SetLocalScale(Vector3::one);
            }
    }
}

// Setting both at once leaves the very local pose and change stamp that the two writes leave, on
// a root and under moved, turned and scaled parents whose poses were read or not.
TEST_F(HierarchyTest, PositionAndRotationTogetherMatchTheTwoWritesBitForBit) {
    // The expected result is what SetPosition followed by SetRotation leaves, so a change to
    // either of those moves the target as well.
    const Vector3 position(12.5f, -3, 40);
    const Quaternion rotation = Quaternion::Euler(30, 60, 90);
    for (const int depth : {0, 1, 3}) {
        for (const bool readFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << depth << (readFirst ? " read first" : ""));
            Loop::Reset();
            // Two separate but equal chains: under a shared parent, the reads and writes made for
            // one object could bring the parent's pose up to date for the other.
            GameObject* parents[2] = {nullptr, nullptr};
            // The loop variable is a reference to the pointer, so the assignment at the end fills
            // the array. At depth 0 it stays nullptr and the objects below are created as roots.
            for (GameObject*& top : parents) {
                GameObject* o = nullptr;
                for (int i = 0; i < depth; ++i) {
                    o = o ? &o->CreateChild("Level") : &GameObject::Create("Level");
                    o->SetLocalPosition({1.0f + i, 2, -3});
                    o->SetLocalRotation(Quaternion::Euler(10.0f * i, 200, -35));
                    o->SetLocalScale({2, 0.5f, -1.5f});
                }
                top = o;
            }
            GameObject& together = parents[0] ? parents[0]->CreateChild("Together") : GameObject::Create("Together");
            GameObject& apart = parents[1] ? parents[1]->CreateChild("Apart") : GameObject::Create("Apart");
            if (readFirst) {
                (void)together.Position();
                (void)apart.Position();
            }
            // Comes after the reads and the creation, so that both objects are stamped by the
            // writes being compared and in the same epoch.
            GameObject::AdvanceChangeEpoch();
            together.SetPositionAndRotation(position, rotation);
            apart.SetPosition(position);
            apart.SetRotation(rotation);
            EXPECT_TRUE(SameBits(together.LocalPosition(), apart.LocalPosition()));
            const Quaternion a = together.LocalRotation(), b = apart.LocalRotation();
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
            EXPECT_EQ(together.ChangeStamp(), apart.ChangeStamp());
            EXPECT_TRUE(SameBits(together.Position(), apart.Position()));
        }
    }
}

// Under parents that are not turned the rotation written with the position is kept as it comes
// when the full product would give it back: the bits must match the product's, signed zeros,
// tiny parts, infinities and NaNs included, and parents turned by minus zeros or by -1 too.
TEST_F(HierarchyTest, RotationsWrittenUnderUnturnedParentsMatchTheFullProductBitForBit) {
    // A parent of {0, 0, 0, -1} turns nothing, yet its product negates every part of the child's
    // rotation, so keeping the value as it comes would give the wrong bits. {0, 0, 0, 2} also
    // turns nothing but is not of unit length, and the last entry is a parent that really is
    // turned.
    const Quaternion parentTurns[] = {Quaternion::identity, {-0.0f, 0, 0, 1}, {0, 0, -0.0f, 1}, {0, 0, 0, -1}, {0, 0, 0, 2},
                                      Quaternion::Euler(0, 90, 0)};
    // Even the identity does not give every value back. In the product's sums -0 + 0 is +0, so a
    // minus sign can be lost, and for {0, INFINITY, 0, 1} zero times infinity puts NaN into other
    // parts.
    const Quaternion rotations[] = {Quaternion::Euler(30, 60, 90), Quaternion::identity, {-0.0f, 0.6f, -0.0f, 0.8f}, {0.6f, 0, 0.8f, -0.0f},
                                    {1e-44f, 0, -1e-44f, 1},       {0, 0, 0, -1},        {NAN, 0, 0, 1},             {0, INFINITY, 0, 1},
                                    {0, 0, 0, 3e38f}};
    const auto same = [](float x, float y) { return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0; };
    // Nested puts an untouched root above the turned level, so the parent's world rotation is
    // itself a product and not just its own local value.
    for (const bool nested : {false, true}) {
        for (const Quaternion& turn : parentTurns) {
            Loop::Reset();
            GameObject& root = GameObject::Create("Root");
            GameObject* parent = &root;
            if (nested) parent = &root.CreateChild("Level");
            parent->SetLocalRotation(turn);
            GameObject& together = parent->CreateChild("Together");
            GameObject& apart = parent->CreateChild("Apart");
            for (const Quaternion& rotation : rotations) {
                SCOPED_TRACE(testing::Message() << (nested ? "nested " : "") << turn.ToString() << " " << rotation.ToString());
                together.SetPositionAndRotation({12.5f, 0, -3}, rotation);
                // Apart is written by SetRotation alone and supplies the expected bits. Its
                // position is irrelevant, as only local rotations are compared.
                apart.SetRotation(rotation);
                const Quaternion a = together.LocalRotation(), b = apart.LocalRotation();
                EXPECT_TRUE(same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z) && same(a.w, b.w)) << a.ToString() << " " << b.ToString();
            }
        }
    }
}

namespace {

// The world pose worked out afresh from the local poses up the parents, in the same order of
// operations as the object's own reads.
struct FreshPose {
    Matrix4x4 matrix;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Reads nothing but local values and recurses to the root, so no stored world pose can leak into
// the expected one. Each call works out the whole chain again.
FreshPose Fresh(const GameObject& o) {
    const Matrix4x4 local = Matrix4x4::TRS(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
    // A root's pose is its local values as they are. Taking them back out of the matrix could
    // round differently.
    if (!o.Parent()) return {local, o.LocalPosition(), o.LocalRotation(), o.LocalScale()};
    const FreshPose p = Fresh(*o.Parent());
    const Vector3& s = o.LocalScale();
    // The scale is multiplied part by part, not taken from the matrix. In the rig below the leaf
    // gets (2 * 1 * 1, 0.5 * 1 * 3, -1.5 * 1 * 0.25) = (2, 1.5, -0.375), whatever the rotations
    // are.
    return {p.matrix * local, p.matrix.MultiplyPoint3x4(o.LocalPosition()), p.rotation * o.LocalRotation(),
            Vector3(p.scale.x * s.x, p.scale.y * s.y, p.scale.z * s.z)};
}

// Bit for bit: a cached pose must be the very floats a fresh walk gives.
void ExpectFreshPose(const GameObject& o) {
    SCOPED_TRACE(o.Name());
    const FreshPose f = Fresh(o);
    const Matrix4x4 m = o.LocalToWorldMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], f.matrix[i]) << "matrix element " << i;
    const Vector3 p = o.Position(), s = o.LossyScale();
    const Quaternion q = o.Rotation();
    EXPECT_TRUE(p.x == f.position.x && p.y == f.position.y && p.z == f.position.z) << p.ToString() << " " << f.position.ToString();
    EXPECT_TRUE(q.x == f.rotation.x && q.y == f.rotation.y && q.z == f.rotation.z && q.w == f.rotation.w) << q.ToString();
    EXPECT_TRUE(s.x == f.scale.x && s.y == f.scale.y && s.z == f.scale.z) << s.ToString();
    const Vector3 t = o.TransformPoint({1, 2, 3}), ft = f.matrix.MultiplyPoint3x4({1, 2, 3});
    EXPECT_TRUE(t.x == ft.x && t.y == ft.y && t.z == ft.z) << t.ToString();
    // Mapping a world point back undoes each level with what it keeps of its own rotation and scale.
    const Vector3 world(12.5f, -3, 40);
    // This check has a tolerance because the level-by-level undo and the inverse of the whole
    // matrix round differently. It needs scales without zeros, as the inverse would otherwise not
    // exist.
    EXPECT_NEAR((o.InverseTransformPoint(world) - f.matrix.inverse().MultiplyPoint3x4(world)).magnitude(), 0.0f, 1e-3f);
}

}  // namespace

TEST_F(HierarchyTest, WorldPosesReadAgainAfterAChangeAboveOrAMoveMatchAFreshWalk) {
    // The members are references filled in declaration order, and each child is created from the
    // one before it, so root, middle and leaf must stay in this order. Middle keeps a scale of
    // one, while the other three objects are scaled.
    struct Rig {
        GameObject& root = GameObject::Create("Root");
        GameObject& middle = root.CreateChild("Middle");
        GameObject& leaf = middle.CreateChild("Leaf");
        GameObject& other = GameObject::Create("Other");
        Rig() {
            root.SetLocalPosition({3, -2, 7});
            root.SetLocalRotation(Quaternion::Euler(10, 200, -35));
            root.SetLocalScale({2, 0.5f, -1.5f});
            middle.SetLocalPosition({-1, 4, 0.5f});
            middle.SetLocalRotation(Quaternion::Euler(-60, 15, 80));
            leaf.SetLocalPosition({0.25f, 1, -3});
            leaf.SetLocalRotation(Quaternion::Euler(5, -40, 12));
            leaf.SetLocalScale({1, 3, 0.25f});
            other.SetLocalPosition({-8, 1, 2});
            other.SetLocalRotation(Quaternion::Euler(0, 33, 0));
            other.SetLocalScale({0.5f, 0.5f, 0.5f});
        }
        // Touches every kind of world value on every object, so that whatever a later change fails
        // to renew is left old and gets caught.
        void ReadAll() const {
            for (const GameObject* o : {&root, &middle, &leaf, &other}) {
                (void)o->InverseTransformPoint({1, 1, 1});
                (void)o->LocalToWorldMatrix();
                (void)o->Position();
                (void)o->Rotation();
                (void)o->LossyScale();
            }
        }
    };
    struct Case {
        const char* what;
        std::function<void(Rig&)> warm;  // the reads before the change; nullptr: every pose
        // Runs after the warming reads and may read in the middle itself, to leave part of the
        // tree fresh and part of it out of date.
        std::function<void(Rig&)> change;
    };
    const Case cases[] = {
        {"the root moves", nullptr,
         [](Rig& r) {
             r.root.SetLocalPosition({9, 9, -9});
         }},
        {"the root turns", nullptr, [](Rig& r) { r.root.SetRotation(Quaternion::Euler(0, 45, 90)); }},
        {"the root is scaled", nullptr,
         [](Rig& r) {
             r.root.SetLocalScale({1, 4, 1});
         }},
        {"the leaf's scale goes back to one", nullptr, [](Rig& r) { r.leaf.SetLocalScale(Vector3::one); }},
        {"the leaf turns", nullptr,
         [](Rig& r) {
             r.leaf.SetLocalEulerAngles({90, 0, 0});
         }},
        {"the middle moves and turns", nullptr,
         [](Rig& r) {
             r.middle.SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(30, 60, 90));
         }},
        {"the root turns after only the leaf's rotation was read", [](Rig& r) { (void)r.leaf.Rotation(); },
         [](Rig& r) { r.root.SetLocalRotation(Quaternion::Euler(70, 0, 0)); }},
        {"the root moves twice with only its own position read between", nullptr,
         [](Rig& r) {
             r.root.SetLocalPosition({1, 1, 1});
             (void)r.root.Position();
             // Middle and leaf have not been read since the first move, while the root has. The
             // second move must still reach them, so the leaf has to show {2, 2, 2} as the root's
             // position.
             r.root.SetLocalPosition({2, 2, 2});
         }},
        {"the leaf moves to another parent keeping its world pose", nullptr, [](Rig& r) { r.leaf.SetParent(&r.other); }},
        {"the leaf moves to another parent keeping its local pose", nullptr, [](Rig& r) { r.leaf.SetParent(&r.other, false); }},
        {"the middle moves to another parent with the leaf", nullptr, [](Rig& r) { r.middle.SetParent(&r.other, false); }},
        {"the middle becomes a root", nullptr, [](Rig& r) { r.middle.SetParent(nullptr, false); }},
        {"the middle is destroyed under the leaf", nullptr, [](Rig& r) { DestroyNow(r.middle); }},
        // A read of a pose below marks the levels above it, and a write clears the marks on its
        // way down: the next read below marks them again.
        {"the root moves after only the leaf's position was read", [](Rig& r) { (void)r.leaf.Position(); },
         [](Rig& r) {
             r.root.SetLocalPosition({4, 4, 4});
         }},
        {"the root is scaled after only the leaf's scale was read", [](Rig& r) { (void)r.leaf.LossyScale(); },
         [](Rig& r) {
             r.root.SetLocalScale({3, 1, 1});
         }},
        {"the root moves, the leaf is read, and the root moves again", [](Rig& r) { (void)r.leaf.Position(); },
         [](Rig& r) {
             r.root.SetLocalPosition({4, 4, 4});
             (void)r.leaf.LocalToWorldMatrix();
             r.root.SetLocalPosition({5, 5, 5});
         }},
        {"the middle moves, the leaf is read, and the root turns", [](Rig& r) { (void)r.middle.Rotation(); },
         [](Rig& r) {
             r.middle.SetLocalPosition({0, 1, 0});
             (void)r.leaf.Rotation();
             r.root.SetLocalRotation(Quaternion::Euler(0, 0, 30));
         }},
        {"the leaf moves to a parent read before and the parent moves", [](Rig& r) { (void)r.other.Position(); },
         [](Rig& r) {
             r.leaf.SetParent(&r.other, false);
             (void)r.leaf.Position();
             // The leaf was read under its new parent just before, so this write has to reach a
             // child that was not there when Other itself was first read.
             r.other.SetLocalPosition({7, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loop::Reset();
        Rig rig;
        // Leaving warm empty means all poses are read first. The partial reads matter because they
        // leave some values stored and others not when the change arrives.
        if (c.warm)
            c.warm(rig);
        else
            rig.ReadAll();
        c.change(rig);
        // The leaf comes first on purpose: its read has to bring the levels above it up to date by
        // itself. Checking the root first would do that work for it and could hide a mistake.
        for (const GameObject* o : {&rig.leaf, &rig.middle, &rig.root, &rig.other}) ExpectFreshPose(*o);
    }
    // A copy of an object read before starts from its own parents.
    Loop::Reset();
    Rig rig;
    rig.ReadAll();
    // The source was read under Root, but the copy hangs under Other. World values carried along
    // from the source would be wrong for the copy and for the leaf copied with it.
    GameObject& copy = Instantiate(rig.middle, &rig.other);
    ExpectFreshPose(copy);
    ExpectFreshPose(copy.Child(0));
}

// Derived sits two levels below the root and Other on the root, so one tree serves searches in
// both directions.
TEST_F(HierarchyTest, ComponentLookupByExactAndBaseTypeInChildrenAndParents) {
    GameObject& root = GameObject::Create("Root");
    GameObject& mid = root.CreateChild("Mid");
    GameObject& leaf = mid.CreateChild("Leaf");
    Derived& d = leaf.AddComponent<Derived>();
    Other& o = root.AddComponent<Other>();
    EXPECT_EQ(leaf.GetComponent<Base>(), &d);
    EXPECT_EQ(leaf.GetComponentExact<Base>(), nullptr);
    EXPECT_EQ(leaf.GetComponentExact<Derived>(), &d);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), &d);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), &o);
    // Switching off mid hides the leaf from the search although the leaf's own flag is untouched.
    // Passing true includes inactive objects.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Base>(true), &d);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), &o);  // the root itself is active
    root.SetActive(false);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(true), &o);
    EXPECT_EQ(&leaf.GetOrAddComponent<Derived>(), &d);
    // The count of two, Other and Derived, also shows that GetOrAddComponent returned the existing
    // Derived and did not add a second one.
    EXPECT_EQ(root.GetComponentsInChildren<Component>(true).size(), 2u);
}

// The five types place their Component part differently, so an answer remembered for one of them
// must not be reused, or its pointer shifted, for another.
TEST_F(HierarchyTest, TypedLookupAnswersAsACastDoesWhicheverTypeIsAskedFirst) {
    GameObject& holder = GameObject::Create("Holder");
    Other& other = holder.AddComponent<Other>();
    Derived& derived = holder.AddComponent<Derived>();
    Badge& badge = holder.AddComponent<Badge>();
    Sticker& sticker = holder.AddComponent<Sticker>();
    Hidden& hidden = holder.AddComponent<Hidden>();
    GameObject& copy = Instantiate(holder);
    // Asked twice each, in both orders of the objects: the first answer must not bend the next.
    for (int round = 0; round < 2; ++round) {
        // Going from the original to the copy and back shows that an answer belongs to the object
        // asked, not to the last object with the same component types.
        for (GameObject* o : {&holder, &copy, &holder}) {
            const bool original = o == &holder;
            EXPECT_EQ(o->GetComponent<Base>(), original ? &derived : copy.GetComponentExact<Derived>());
            EXPECT_EQ(o->GetComponents<Component>().size(), 5u);
            // Badge and Sticker count as Shapes and Hidden does not, though Hidden is still found
            // under its own type.
            EXPECT_EQ(o->GetComponents<Shape>().size(), 2u) << "the private base is not found";
            if (original) {
                EXPECT_EQ(o->GetComponent<Other>(), &other);
                EXPECT_EQ(o->GetComponent<Badge>(), &badge);
                // The static_cast gives the address of the Shape part, which need not be that of
                // the whole object or of its Component part. Results follow the order of adding,
                // so Badge is first and Sticker last.
                EXPECT_EQ(o->GetComponent<Shape>(), static_cast<Shape*>(&badge));
                EXPECT_EQ(o->GetComponents<Shape>().back(), static_cast<Shape*>(&sticker));
                EXPECT_EQ(o->GetComponent<Hidden>(), &hidden);
            }
            Badge* b = o->GetComponent<Badge>();
            ASSERT_NE(b, nullptr);
            // Reading a field of Shape and calling a Component method through the same pointer
            // only works if it points to the start of a whole Badge.
            EXPECT_EQ(b->sides, 3);
            EXPECT_EQ(&b->GetGameObject(), o);
        }
        EXPECT_EQ(GameObject::Create("Empty").GetComponent<Badge>(), nullptr);
    }
}

// A is switched off, so the plain finds skip it and begin at B1. The walk of the active scene
// returns it all the same, and places B1 between A and C because B's children come before the next
// root.
TEST_F(HierarchyTest, FindsSeeActiveObjectsUnlessAskedAndActiveSceneWalkIsDepthFirst) {
    GameObject& a = GameObject::Create("A");
    a.AddComponent<Other>();
    GameObject& b = GameObject::Create("B");
    b.CreateChild("B1").AddComponent<Other>();
    GameObject& c = GameObject::Create("C");
    c.AddComponent<Other>();
    a.SetActive(false);
    EXPECT_EQ(&FindObjectOfType<Other>()->GetGameObject(), &b.Child(0));
    EXPECT_EQ(FindObjectsOfType<Other>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Other>(true).size(), 3u);
    const auto inScene = FindObjectsInActiveScene<Other>();
    ASSERT_EQ(inScene.size(), 3u);
    EXPECT_EQ(inScene[0]->Name(), "A");
    EXPECT_EQ(inScene[1]->Name(), "B1");
    EXPECT_EQ(inScene[2]->Name(), "C");
}

TEST(TagNameTest, NamesAreEqualExactlyWhenTheirTextsAre) {
    struct Case {
        TagName a;
        std::string b;
        bool equal;
    };
    // Joined at run time, so its characters lie elsewhere than those of the literal "Player".
    // Equality that compared the addresses of the input texts would fail on it.
    const std::string built = std::string("Pla") + "yer";
    const Case cases[] = {
        {TagName(), "Untagged", true},        {TagName("Player"), built, true},      {TagName(built), "Player", true},
        {TagName("Player"), "player", false}, {TagName("Player"), "Player ", false}, {TagName(""), "", true},
        {TagName(""), "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.Text() + "|" + c.b);
        EXPECT_EQ(c.a == TagName(c.b), c.equal);
        EXPECT_EQ(c.a == c.b, c.equal) << "by text";
        // Equal names must share one stored text and different names must not. Text() has to refer
        // to that shared text and not to something inside the TagName, since the address taken
        // here comes from a temporary.
        EXPECT_EQ(&c.a.Text() == &TagName(c.b).Text(), c.equal) << "one kept text each";
    }
}

TEST_F(HierarchyTest, TagsAndLayers) {
    GameObject& o = GameObject::Create("O");
    EXPECT_TRUE(o.CompareTag("Untagged"));
    o.SetTag("Player");
    EXPECT_TRUE(o.CompareTag("Player"));
    EXPECT_TRUE(o.GetTagName() == TagName(std::string("Pla") + "yer"));
    EXPECT_EQ(Layers::FromName("UI"), 5);
    // A name given to a layer must work both ways, from name to index and from index back to name.
    Layers::SetName(9, "Car");
    o.SetLayer(Layers::FromName("Car"));
    EXPECT_EQ(Layers::NameOf(o.Layer()), "Car");
    LogCapture log;
    // A refused index leaves the previous layer, 9, in place and logs a single error.
    o.SetLayer(40);
    EXPECT_EQ(o.Layer(), 9);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(HierarchyTest, ChangesStampTheObjectAndTheSubtreeStampsAboveIt) {
    GameObject& root = GameObject::Create("Root");
    GameObject& a = root.CreateChild("A");
    GameObject& b = a.CreateChild("B");
    GameObject& other = root.CreateChild("Other");
    // Closes the current epoch and returns a stamp to compare with: what changed before is at or
    // below it, and what changes afterwards is above it.
    const auto settled = [] { return GameObject::AdvanceChangeEpoch(); };
    struct Case {
        const char* what;
        std::function<void()> change;
        // Called after the change, because the object it names may only come into being through
        // it, as the created child does.
        std::function<GameObject*()> stamped;  // nullptr: nothing changes
    };
    // The cases share one tree and depend on their order: a component is added, disabled and then
    // destroyed, and the child that is created is the one destroyed at the end. B stays inactive
    // from its case onwards.
    const Case cases[] = {
        {"reading the pose", [&] { (void)b.LocalToWorldMatrix(); }, nullptr},
        {"a position",
         [&] {
             b.SetLocalPosition({1, 2, 3});
         },
         [&] { return &b; }},
        {"a rotation",
         [&] {
             b.SetEulerAngles({0, 90, 0});
         },
         [&] { return &b; }},
        {"a scale",
         [&] {
             b.SetLocalScale({2, 2, 2});
         },
         [&] { return &b; }},
        {"the active flag", [&] { b.SetActive(false); }, [&] { return &b; }},
        {"a component added", [&] { b.AddComponent<Other>(); }, [&] { return &b; }},
        {"a component disabled", [&] { b.GetComponent<Other>()->SetEnabled(false); }, [&] { return &b; }},
        {"a component destroyed", [&] { DestroyNow(*b.GetComponent<Other>()); }, [&] { return &b; }},
        {"a child created", [&] { b.CreateChild("C"); }, [&] { return &b.Child(0); }},
        {"the sibling order", [&] { other.SetAsFirstSibling(); }, [&] { return &other; }},
        {"a child destroyed", [&] { DestroyNow(b.Child(0)); }, [&] { return &b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t since = settled();
        c.change();
        // A read may store values for later but counts as no change, so neither the root's subtree
        // stamp nor the global latest one may pass the mark.
        if (!c.stamped) {
            EXPECT_LE(root.SubtreeChangeStamp(), since);
            EXPECT_LE(GameObject::LatestChangeStamp(), since);
            continue;
        }
        GameObject* stamped = c.stamped();
        EXPECT_GT(stamped->ChangeStamp(), since);
        EXPECT_EQ(GameObject::LatestChangeStamp(), stamped->ChangeStamp());
        // After a move of B the subtree stamps of B, A and Root all rise, while the own stamp of A
        // stays old. That lets a reader skip a whole branch by looking at its top and still tell
        // which object changed.
        for (GameObject* o = stamped; o; o = o->Parent()) EXPECT_GT(o->SubtreeChangeStamp(), since) << o->Name();
        if (stamped != &a) EXPECT_LE(a.ChangeStamp(), since) << "an ancestor is not changed itself";
    }
    // An object changed, then moved under another parent in the same epoch, stamps its new ancestors.
    const std::uint64_t since = settled();
    b.SetLocalPosition({4, 5, 6});
    // B already has this epoch's stamp from the move, and so do the subtrees of A and Root.
    // Passing stamps upwards must not be skipped on that account, or Other would never learn that
    // a changed object is now below it.
    b.SetParent(&other);
    EXPECT_GT(other.SubtreeChangeStamp(), since);
    EXPECT_GT(a.ChangeStamp(), since) << "the old parent lost a child";
}
