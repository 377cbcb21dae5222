// A held frame against the engine's own InverseTransformPoint, bit for bit, while the chain under
// it changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/math/FloatBits.h"
#include "race/track/HeldFrame.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Puts the same questions to a held frame and to the engine on a three-level chain of objects,
// where a reused answer that missed a change would show. ExpectSameAsEngine asks for a whole table
// of points; the first test calls it twice after every change, in one pass without and in one pass
// with a new change epoch. The second test looks at Take and Holds directly: which object a frame
// stands for, and when it declines to be reused.
class HeldFrameTest : public EngineTest {
protected:
    // A node two levels down, as the track's nodes are: root, container, node.
    GameObject& root = GameObject::Create("Track");
    GameObject& container = root.CreateChild("Node Container");
    GameObject& node = container.CreateChild("Node");

    /// Every point of the table through the held frame, each equal to the engine's bit for bit.
    void ExpectSameAsEngine(HeldFrame& frame, const char* after) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        // Signed zeros, infinities, a tiny value and a NaN are included because the comparison is
        // by bits: it tells -0 from 0, which == does not, and lets a NaN match itself, which ==
        // never does.
        const std::vector<Vector3> points{{12.5f, 0.25f, -40.0f}, {-3.0f, 7.0f, 1e-30f}, {0.0f, 0.0f, 0.0f}, {-0.0f, 2.0f, 3.0f},
                                          {1.0f, -0.0f, 5.0f},    {inf, 1.0f, 2.0f},     {1.0f, 2.0f, -inf}, {std::nanf(""), 0.0f, 1.0f}};
        for (const Vector3& p : points) {
            const Vector3 held = frame.InverseTransformPoint(node, p);
            const Vector3 engine = node.InverseTransformPoint(p);
            EXPECT_TRUE(Engine::SameBits(held, engine))
                << after << ": (" << p.x << ", " << p.y << ", " << p.z << ") held (" << held.x << ", " << held.y << ", " << held.z
                << ") engine (" << engine.x << ", " << engine.y << ", " << engine.z << ")";
            // The x coordinate can be asked for alone, and it has to equal the x of the full
            // result exactly, so that callers may use either.
            const float x = frame.InverseTransformX(node, p);
            EXPECT_TRUE(Engine::SameBits(x, engine.x)) << after << ": x alone " << x << " vs " << engine.x;
        }
    }
};

TEST_F(HeldFrameTest, EveryChangeOnTheChainIsSeenWithinAnEpochAndAcrossEpochs) {
    node.SetPositionAndRotation({10.0f, 1.0f, -4.0f}, Quaternion::Euler(0.0f, 35.0f, 0.0f));
    GameObject& elsewhere = GameObject::Create("Elsewhere");
    elsewhere.SetPositionAndRotation({-7.0f, 2.0f, 9.0f}, Quaternion::Euler(10.0f, -80.0f, 5.0f));
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes build on each other, each applied to the chain as the one before left it, so
    // their order matters. The container's zero scale, for instance, stays until the next case
    // restores it, and even that flattened chain has to give the engine's exact bits.
    const std::vector<Case> cases{
        {"nothing", [] {}},
        {"the node moved", [&] { node.SetLocalPosition({11.0f, 1.0f, -4.5f}); }},
        {"the node turned", [&] { node.SetLocalRotation(Quaternion::Euler(0.0f, 36.0f, 0.0f)); }},
        {"the node turned by a deferred turn", [&] { node.SetLocalRotation(Quaternion::Euler(0.0f, 5.0f, 0.0f), 3.0f, 4.0f); }},
        {"the container moved", [&] { container.SetLocalPosition({0.5f, 0.0f, 0.0f}); }},
        {"the container came back to the identity", [&] { container.SetLocalPosition(Vector3::zero); }},
        {"the root turned", [&] { root.SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f)); }},
        {"the root scaled", [&] { root.SetLocalScale({2.0f, 0.5f, 3.0f}); }},
        {"the container scaled to zero", [&] { container.SetLocalScale({1.0f, 0.0f, 1.0f}); }},
        {"the container scaled back", [&] { container.SetLocalScale(Vector3::one); }},
        {"the root back to the identity", [&] {
             // Undoes two earlier cases, the turn and the scale, in a single change.
             root.SetLocalRotation(Quaternion::identity);
             root.SetLocalScale(Vector3::one);
         }},
        {"the node moved under another parent", [&] { node.SetParent(&elsewhere, false); }},
        {"the other parent moved", [&] { elsewhere.SetLocalPosition({1.0f, 1.0f, 1.0f}); }},
        {"the node a root itself", [&] { node.SetParent(nullptr, true); }},
        {"the node back in its container", [&] { node.SetParent(&container, true); }},
    };
    // In the first pass all changes fall into one epoch, so the epoch number alone cannot reveal
    // them; in the second each change is followed by a new epoch. The frame starts fresh in each
    // pass, but the objects carry over, with the node back in its container.
    for (const bool newEpoch : {false, true}) {
        HeldFrame frame;
        for (const Case& c : cases) {
            c.change();
            if (newEpoch) GameObject::AdvanceChangeEpoch();
            ExpectSameAsEngine(frame, c.what);
            // Asked again with nothing changed, the frame answers from what it holds.
            ExpectSameAsEngine(frame, c.what);
        }
    }
}

TEST_F(HeldFrameTest, AFrameHoldsOnlyTheObjectItWasTakenFor) {
    node.SetPositionAndRotation({3.0f, 0.0f, 3.0f}, Quaternion::Euler(0.0f, 20.0f, 0.0f));
    GameObject& other = container.CreateChild("Other");
    other.SetPositionAndRotation({-3.0f, 0.0f, 8.0f}, Quaternion::Euler(0.0f, -60.0f, 0.0f));
    // Placing the node counts as a change in the current epoch. Without this advance, Take would
    // give a frame that Holds refuses, as the end of the test shows.
    GameObject::AdvanceChangeEpoch();
    HeldFrame frame;
    frame.Take(node);
    EXPECT_TRUE(frame.Holds(node));
    EXPECT_FALSE(frame.Holds(other));
    const Vector3 p{4.0f, 1.0f, -2.0f};
    // Asked about another object, the frame must not answer from the node it was taken for, and
    // the node's own answer has to be right again afterwards.
    EXPECT_TRUE(Engine::SameBits(frame.InverseTransformPoint(other, p), other.InverseTransformPoint(p)));
    EXPECT_TRUE(Engine::SameBits(frame.InverseTransformPoint(node, p), node.InverseTransformPoint(p)));
    // Taken in the epoch of a change, a frame is not held: a later change would share the stamp.
    node.SetLocalPosition({3.5f, 0.0f, 3.0f});
    frame.Take(node);
    // Refusing costs only the reuse: the answers within a single epoch are still exact, as the
    // first test's first pass requires.
    EXPECT_FALSE(frame.Holds(node));
}

}  // namespace
