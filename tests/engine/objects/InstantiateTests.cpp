#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

struct Label : Component {
    std::string text;
};

struct Panel : Component {
    Ref<Label> title;            // inside the template: must point at the copy's child
    Ref<GameObject> outside;     // outside the template: must stay as it is
    int wakes = 0;
    void Awake() override { ++wakes; }
};

struct NoCopy : Component {
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
};

void RegisterPanel(GameObject* outside) {
    Templates::Register("Panel", [outside](GameObject& root) {
        Panel& p = root.AddComponent<Panel>();
        GameObject& title = root.CreateChild("Title");
        Label& l = title.AddComponent<Label>();
        l.text = "Hello";
        p.title = Ref<Label>(l);
        p.outside = Ref<GameObject>(outside);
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
    EXPECT_EQ(p->wakes, 1);
    EXPECT_EQ(p->title.Get(), copy->Find("Title")->GetComponent<Label>());
    EXPECT_NE(p->title.Get(), proto->Find("Title")->GetComponent<Label>());
    EXPECT_EQ(p->title->text, "Hello");
    EXPECT_EQ(p->outside.Get(), &world);
    EXPECT_FALSE(copy->Find("Hidden")->ActiveSelf());

    p->title->text = "Changed";
    EXPECT_EQ(proto->Find("Title")->GetComponent<Label>()->text, "Hello");
}

TEST_F(InstantiateTest, InstantiateAtPoseAndFromAComponent) {
    RegisterPanel(nullptr);
    GameObject& copy = Instantiate(*Templates::Get("Panel"), Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR((copy.Position() - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-5f);
    Label& original = *copy.Find("Title")->GetComponent<Label>();
    Label& second = Instantiate(original);
    EXPECT_NE(&second, &original);
    EXPECT_EQ(second.Name(), "Title(Clone)");
}

TEST_F(InstantiateTest, UnknownTemplateAndUncopyableComponentAreLogged) {
    LogCapture log;
    EXPECT_EQ(Templates::Get("Missing"), nullptr);
    GameObject& o = GameObject::Create("O");
    o.AddComponent<NoCopy>();
    o.AddComponent<Label>();
    GameObject& copy = Instantiate(o);
    EXPECT_EQ(copy.GetComponent<NoCopy>(), nullptr);
    EXPECT_NE(copy.GetComponent<Label>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}
