/*
 * Instantiates templates and hand-built trees and checks that the copy shares nothing with its
 * source. A handle whose target lies inside the copied tree must come out pointing at the matching
 * object of the copy, and one whose target lies outside must keep it. The helper components hold
 * such handles in several shapes: single, widened to a base type, and in a vector. The tests keep
 * the source at hand, so they can tell a redirected handle from one that still points at the
 * source.
 */
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

struct Label : Component {
    std::string text;
};

struct Panel : Component {
    Ref<Label> title;         // inside the template: must point at the copy's child
    Ref<GameObject> outside;  // outside the template: must stay as it is
    // Copied along with the other fields, so the count of a copy starts from that of its template.
    // With 0 there, a 1 in the copy means exactly one Awake.
    int wakes = 0;
    void Awake() override { ++wakes; }
};

// Copies its handles in every way a copy constructor can: by construction, by assignment, and
// through a handle of a base type.
struct Wiring : Component {
    Ref<Label> constructed;
    Ref<Label> assigned;
    Ref<Component> widened;
    Ref<Component> widenedByAssignment;
    Wiring() = default;
    // The initialiser list covers copy construction; the other two handles start empty and are
    // filled in the body, which covers assignment. Both paths run while the copy is still being
    // made.
    Wiring(const Wiring& o) : Component(o), constructed(o.constructed), widened(o.widened) {
        assigned = o.assigned;
        widenedByAssignment = o.widenedByAssignment;
    }
};

// The deleted copy constructor leaves Instantiate no way to duplicate this component.
struct NoCopy : Component {
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
};

// The pointer is captured by value, so the builder doesn't depend on this call's argument still
// existing. Null is accepted for tests that don't look at the outside handle.
void RegisterPanel(GameObject* outside) {
    Templates::Register("Panel", [outside](GameObject& root) {
        Panel& p = root.AddComponent<Panel>();
        GameObject& title = root.CreateChild("Title");
        Label& l = title.AddComponent<Label>();
        l.text = "Hello";
        p.title = Ref<Label>(l);
        p.outside = Ref<GameObject>(outside);
        // Inactive in the template, so that a copy shows whether an object's own active flag is
        // carried over.
        root.CreateChild("Hidden").SetActive(false);
    });
}

}  // namespace

using InstantiateTest = EngineTest;

TEST_F(InstantiateTest, CopyIsDeepAndHandlesInsideThePointAtTheCopy) {
    GameObject& world = GameObject::Create("World");
    RegisterPanel(&world);
    GameObject* proto = Templates::Get("Panel");
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(proto->GetComponent<Panel>()->wakes, 0);  // templates never wake
    EXPECT_EQ(FindObjectOfType<Panel>(true), nullptr);  // nor are they found

    GameObject& parent = GameObject::Create("Canvas");
    GameObject* copy = Templates::Instantiate("Panel", &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Panel(Clone)");
    EXPECT_EQ(copy->Parent(), &parent);
    Panel* p = copy->GetComponent<Panel>();
    ASSERT_NE(p, nullptr);
    // No frame has run since the copy was made, so Awake ran inside Instantiate.
    EXPECT_EQ(p->wakes, 1);
    EXPECT_EQ(p->title.Get(), copy->Find("Title")->GetComponent<Label>());
    EXPECT_NE(p->title.Get(), proto->Find("Title")->GetComponent<Label>());
    EXPECT_EQ(p->title->text, "Hello");
    EXPECT_EQ(p->outside.Get(), &world);
    EXPECT_FALSE(copy->Find("Hidden")->ActiveSelf());

    // Writing to the copy and then reading the template would expose text shared between the two.
    p->title->text = "Changed";
    EXPECT_EQ(proto->Find("Title")->GetComponent<Label>()->text, "Hello");
}

TEST_F(InstantiateTest, InstantiateAtPoseAndFromAComponent) {
    RegisterPanel(nullptr);
    GameObject& copy = Instantiate(*Templates::Get("Panel"), Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    // Compared as a distance with a tolerance, since the position is in floats.
    EXPECT_NEAR((copy.Position() - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-5f);
    Label& original = *copy.Find("Title")->GetComponent<Label>();
    // Passing a component copies the object it sits on and returns the matching component of that
    // new object, hence the name built from "Title" rather than from the panel.
    Label& second = Instantiate(original);
    EXPECT_NE(&second, &original);
    EXPECT_EQ(second.Name(), "Title(Clone)");
}

TEST_F(InstantiateTest, UnknownTemplateAndUncopyableComponentAreLogged) {
    LogCapture log;
    EXPECT_EQ(Templates::Get("Missing"), nullptr);
    GameObject& o = GameObject::Create("O");
    // Added ahead of the label, so the label's presence in the copy shows that copying goes on
    // past a component that can't be copied.
    o.AddComponent<NoCopy>();
    o.AddComponent<Label>();
    GameObject& copy = Instantiate(o);
    EXPECT_EQ(copy.GetComponent<NoCopy>(), nullptr);
    EXPECT_NE(copy.GetComponent<Label>(), nullptr);
    // One error for the missing template and one for the component left out.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(InstantiateTest, EveryWayOfCopyingAHandleInsideACopyPointsAtTheCopy) {
    Templates::Register("Wiring", [](GameObject& root) {
        Wiring& w = root.AddComponent<Wiring>();
        Label& l = root.CreateChild("Title").AddComponent<Label>();
        // The template holds handles to its own child, so a handle copied unchanged would point at
        // the template's label and fail the comparison below.
        w.constructed = w.assigned = Ref<Label>(l);
        w.widened = w.widenedByAssignment = Ref<Label>(l);
    });
    GameObject* copy = Templates::Instantiate("Wiring", nullptr);
    ASSERT_NE(copy, nullptr);
    const Wiring& w = *copy->GetComponent<Wiring>();
    // Held as the base type, so that one pointer can be compared with the targets of both the
    // label handles and the widened ones.
    const Component* title = copy->Find("Title")->GetComponent<Label>();
    const struct {
        const char* way;
        const Component* target;
    } cases[] = {
        {"copy-constructed", w.constructed.Get()},
        {"assigned", w.assigned.Get()},
        {"copy-constructed from a derived handle", w.widened.Get()},
        {"assigned from a derived handle", w.widenedByAssignment.Get()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.target, title) << c.way;
}

namespace {
// Handles to many objects of a tree, held in an order unlike the tree's, and one outside it.
struct Directory : Component {
    // The implicit copy constructor copies this vector element by element, so here many handles
    // are redirected within the copying of one component.
    std::vector<Ref<Label>> labels;
    Ref<Label> outside;
};
}  // namespace

TEST_F(InstantiateTest, EachHandleInsideALargeCopyPointsAtTheCopyOfItsOwnTarget) {
    constexpr int kRows = 40;
    GameObject& other = GameObject::Create("Other");
    Label& stranger = other.AddComponent<Label>();
    GameObject& root = GameObject::Create("Root");
    Directory& directory = root.AddComponent<Directory>();
    for (int i = 0; i < kRows; ++i) {
        GameObject& row = root.CreateChild("Row" + std::to_string(i));
        row.CreateChild("Cell").AddComponent<Label>().text = std::to_string(i);
        row.SetAsFirstSibling();  // the tree's order runs against the order the objects were made in
    }
    for (int i = 0; i < kRows; ++i) {
        // 17 and 40 have no common factor, so the 40 steps visit each row once: 0, 17, 34, 11, 28
        // and so on. The handles thus follow neither the order of creation nor that of the tree.
        const int row = (i * 17) % kRows;
        directory.labels.emplace_back(*root.Find("Row" + std::to_string(row) + "/Cell")->GetComponent<Label>());
    }
    directory.outside = Ref<Label>(stranger);

    GameObject& copy = Instantiate(root);
    const Directory& copied = *copy.GetComponent<Directory>();
    ASSERT_EQ(copied.labels.size(), static_cast<std::size_t>(kRows));
    for (int i = 0; i < kRows; ++i) {
        const std::string row = "Row" + std::to_string((i * 17) % kRows) + "/Cell";
        EXPECT_EQ(copied.labels[i].Get(), copy.Find(row)->GetComponent<Label>()) << row;
    }
    EXPECT_EQ(copied.outside.Get(), &stranger);
    // The copy of a component of the last tree copied is found from its original.
    Label& original = *root.Find("Row7/Cell")->GetComponent<Label>();
    // This relies on no other tree having been instantiated since root. The stranger was not part
    // of that tree, so it has no copy to be found.
    EXPECT_EQ(detail::CopyOf(original), copy.Find("Row7/Cell")->GetComponent<Label>());
    EXPECT_EQ(detail::CopyOf(stranger), nullptr);
}
