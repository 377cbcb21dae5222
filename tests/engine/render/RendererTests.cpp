// Renderers' materials, lines, sprites, the scene's lighting settings and its lights.
#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/Instantiate.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/VectorNear.h"

using namespace Engine;

namespace {

class RendererTest : public EngineTest {
protected:
    // Makes a fresh material on each call, so tests can change one without touching another's.
    static std::shared_ptr<Material> Authored(const char* name) {
        auto m = std::make_shared<Material>();
        m->name = name;
        m->SetColor("_BaseColor", Color::red);
        m->SetColor("_TintColor", Color(1, 1, 1, 0.5f));
        m->SetFloat("_Exposure", 1.0f);
        return m;
    }
};

TEST_F(RendererTest, MaterialsHoldColourFloatAndTextureProperties) {
    Material m;
    // A property that was never set reads as a neutral value (clear, zero or null) and raises no
    // error; HasProperty tells unset from set.
    EXPECT_FALSE(m.HasProperty("_BaseMap"));
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::clear);
    EXPECT_EQ(m.GetFloat("_Exposure"), 0.0f);
    EXPECT_EQ(m.GetTexture("_BaseMap"), nullptr);
    auto flare = std::make_shared<Texture>("Flare", 4, 4);
    m.SetTexture("_BaseMap", flare);
    m.SetColor("_BaseColor", Color::green);
    m.SetFloat("_Exposure", 0.6f);
    EXPECT_TRUE(m.HasProperty("_BaseMap"));
    EXPECT_EQ(m.GetTexture("_BaseMap"), flare);
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::green);
    EXPECT_FLOAT_EQ(m.GetFloat("_Exposure"), 0.6f);
    // The copy has its own property table, but both tables point at the same texture. That makes
    // them equal until one entry is replaced.
    Material copy = m;
    EXPECT_EQ(copy, m);
    copy.SetTexture("_BaseMap", nullptr);
    EXPECT_NE(copy, m);
    EXPECT_EQ(m.GetTexture("_BaseMap"), flare) << "copies are independent";
}

TEST_F(RendererTest, ARenderersOwnMaterialIsACopyMadeOnceAndCopiedRenderersMakeTheirOwn) {
    const auto shared = Authored("Glow");
    GameObject& a = GameObject::Create("A");
    auto& first = a.AddComponent<MeshRenderer>();
    EXPECT_EQ(first.GetMaterial(), nullptr);
    first.SetSharedMaterial(shared);
    auto& second = GameObject::Create("B").AddComponent<MeshRenderer>();
    second.SetSharedMaterial(shared);

    // The first GetMaterial copies the shared material and puts the copy in its place, so
    // SharedMaterial returns the copy from then on. Changes made through `own` reach neither the
    // authored material nor the second renderer.
    const auto own = first.GetMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(first.GetMaterial(), own) << "asked again, the same copy";
    EXPECT_EQ(first.SharedMaterial(), own);
    own->SetColor("_TintColor", Color::blue);
    EXPECT_EQ(shared->GetColor("_TintColor"), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(second.SharedMaterial(), shared);

    GameObject& clone = Instantiate(a);
    auto* copied = clone.GetComponent<Renderer>();
    ASSERT_NE(copied, nullptr);
    // The cloned renderer starts out sharing the original's own material. Its first GetMaterial
    // makes another copy, which carries the blue set above.
    EXPECT_EQ(copied->SharedMaterial(), own);
    const auto cloneOwn = copied->GetMaterial();
    EXPECT_NE(cloneOwn, own);
    EXPECT_EQ(cloneOwn->GetColor("_TintColor"), Color::blue);

    // Several slots; a material set as the renderer's own is used as it is.
    second.SetSharedMaterials({shared, Authored("Second")});
    // Asking for all materials copies them slot by slot, keeping their order and names.
    const auto all = second.GetMaterials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0], shared);
    EXPECT_EQ(all[1]->name, "Second");
    const auto mine = Authored("Mine");
    second.SetMaterial(mine);
    EXPECT_EQ(second.GetMaterial(), mine);
}

TEST_F(RendererTest, ALineKeepsItsPositionsAndLoopAndCoversThem) {
    GameObject& o = GameObject::Create("Track line");
    o.SetPosition({100, 0, 0});
    auto& line = o.AddComponent<LineRenderer>();
    EXPECT_FALSE(line.Loop());
    ExpectNear(line.WorldBounds().center, {100, 0, 0});
    // Positions are in world space by default, so the box ignores the object's place at x = 100.
    // Once useWorldSpace is off they are taken relative to the object, and the lowest x becomes
    // 100 - 4 = 96.
    line.SetPositions({{0, 0, 0}, {10, 0, 5}, {-4, 0, 2}});
    line.SetLoop(true);
    EXPECT_EQ(line.PositionCount(), 3);
    EXPECT_TRUE(line.Loop());
    ExpectNear(line.WorldBounds().min(), {-4, 0, 0});
    ExpectNear(line.WorldBounds().max(), {10, 0, 5});
    line.useWorldSpace = false;
    ExpectNear(line.WorldBounds().min(), {96, 0, 0});
    line.SetPositionCount(4);
    line.SetPosition(3, {1, 2, 3});
    // Only indices 0 to 3 exist. A write beyond them is ignored, and a read there gives zero.
    line.SetPosition(9, {7, 7, 7});
    ExpectNear(line.GetPosition(3), {1, 2, 3});
    ExpectNear(line.GetPosition(9), Vector3::zero);
    line.SetPositionCount(1);
    EXPECT_EQ(line.GetPositions().size(), 1u);
}

TEST_F(RendererTest, ASpritesBoundsFollowItsSizePivotAndTheObjectsTransform) {
    GameObject& o = GameObject::Create("Map picture");
    auto& sprite = o.AddComponent<SpriteRenderer>();
    EXPECT_EQ(sprite.GetColor(), Color::white);
    EXPECT_TRUE(sprite.Enabled());
    o.SetPosition({5, 0, 5});
    // With no sprite set the box has no size.
    ExpectNear(sprite.WorldBounds().size(), Vector3::zero);
    // 1000 × 500 pixels at 1 pixel per unit, lying flat (x-y plane turned onto x-z) and scaled by 2.
    Sprite picture = Sprite::Create("Minimap", 1000, 500, 1.0f);
    sprite.SetSprite(picture);
    o.SetRotation(Quaternion::Euler(90, 0, 0));
    o.SetLocalScale({2, 2, 2});
    // Half the picture is 500 by 250 units, doubled to 1000 by 500. Around the object at (5, 0,
    // 5), x runs from -995 to 1005 and z from -495 to 505.
    const Bounds box = sprite.WorldBounds();
    ExpectNear(box.min(), {-995, 0, -495}, 1e-2f);
    ExpectNear(box.max(), {1005, 0, 505}, 1e-2f);
    // A pivot of (0, 0) puts the object's origin at the picture's corner, so the local centre
    // moves to half the size, (500, 250).
    picture.pivot = {0, 0};
    sprite.SetSprite(picture);
    ExpectNear(sprite.LocalBounds().center, {500, 250, 0});
    sprite.SetColor({1, 1, 1, 0.25f});
    sprite.SetEnabled(false);
    EXPECT_EQ(sprite.GetColor().a, 0.25f);
    EXPECT_FALSE(sprite.Enabled());
}

TEST_F(RendererTest, RenderSettingsHoldSkyAmbientAndFogUntilTheEngineResets) {
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(RenderSettings::GetAmbientMode(), AmbientMode::Skybox);
    EXPECT_FALSE(RenderSettings::Fog());
    const auto sky = Authored("Sky rain");
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    RenderSettings::SetAmbientLight(Color::gray);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color::blue);
    RenderSettings::Skybox()->SetFloat("_Exposure", 0.6f);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure"), 0.6f) << "the sky material is the one set";
    EXPECT_EQ(RenderSettings::AmbientLight(), Color::gray);
    EXPECT_EQ(RenderSettings::FogColor(), Color::blue);
    EXPECT_TRUE(RenderSettings::Fog());
    // The settings are static and belong to no object, so it takes the engine's reset to bring
    // them back to their defaults.
    Loop::Reset();
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(RenderSettings::GetAmbientMode(), AmbientMode::Skybox);
    EXPECT_FALSE(RenderSettings::Fog());
}

TEST_F(RendererTest, TheFirstDirectionalLightIsFoundInHierarchyOrder) {
    EXPECT_EQ(Light::FirstDirectional(), nullptr);
    // This light keeps its default type, which is not directional, so the search must pass it by.
    GameObject::Create("Lamp").AddComponent<Light>();
    GameObject& hidden = GameObject::Create("Hidden sun");
    hidden.AddComponent<Light>().type = LightType::Directional;
    // Directional and created before the sun, but its object is inactive, so it does not count.
    hidden.SetActive(false);
    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    // Also directional and active, but it comes after the sun in the hierarchy and must not be
    // chosen.
    GameObject::Create("Moon").AddComponent<Light>().type = LightType::Directional;
    ASSERT_EQ(Light::FirstDirectional(), &light);
    EXPECT_FLOAT_EQ(light.intensity, 1.0f);
    // FirstDirectional returns the component itself, so a change made here is seen through the
    // next lookup.
    light.intensity = 0.9f;
    EXPECT_FLOAT_EQ(Light::FirstDirectional()->intensity, 0.9f);

    auto& probe = GameObject::Create("Probe").AddComponent<ReflectionProbe>();
    EXPECT_FLOAT_EQ(probe.intensity, 1.0f);
}

}  // namespace
