#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
}  // namespace

using HierarchyTest = EngineTest;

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

TEST_F(HierarchyTest, ReparentingKeepsWorldPoseAndRefusesCycles) {
    GameObject& parent = GameObject::Create("P");
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& child = GameObject::Create("C");
    child.SetPosition({10, 0, 5});
    child.SetParent(&parent);
    EXPECT_NEAR((child.Position() - Vector3(10, 0, 5)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((child.LocalPosition() - Vector3(-5, 0, 0)).magnitude(), 0.0f, 1e-4f);
    child.SetParent(nullptr, false);
    EXPECT_NEAR((child.Position() - Vector3(-5, 0, 0)).magnitude(), 0.0f, 1e-4f);
    child.SetParent(&parent);
    LogCapture log;
    parent.SetParent(&child);
    EXPECT_TRUE(log.Has(LogLevel::Error, "descendant"));
    EXPECT_EQ(parent.Parent(), nullptr);
}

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
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Base>(true), &d);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), &o);  // the root itself is active
    root.SetActive(false);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(true), &o);
    EXPECT_EQ(&leaf.GetOrAddComponent<Derived>(), &d);
    EXPECT_EQ(root.GetComponentsInChildren<Component>(true).size(), 2u);
}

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

TEST_F(HierarchyTest, TagsAndLayers) {
    GameObject& o = GameObject::Create("O");
    EXPECT_TRUE(o.CompareTag("Untagged"));
    o.SetTag("Player");
    EXPECT_TRUE(o.CompareTag("Player"));
    EXPECT_EQ(Layers::FromName("UI"), 5);
    Layers::SetName(9, "Car");
    o.SetLayer(Layers::FromName("Car"));
    EXPECT_EQ(Layers::NameOf(o.Layer()), "Car");
    LogCapture log;
    o.SetLayer(40);
    EXPECT_EQ(o.Layer(), 9);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
