// Free roam on "0-0": the pick-ups of the saved reward points, their claim by the local car (and
// by no other), the write of the account's user data, the icons on both maps and the car's place.
#include <gtest/gtest.h>

#include "app/account/SaveDataManager.h"
#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"
#include "core/sound/AnimationEvent.h"
#include "core/text/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/reactive/TriggerStreams.h"
#include "engine/render/Animator.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/ItemDatabase.h"
#include "race/ItemDropInFreeRoam.h"
#include "race/PlaymodeFreeRoam.h"
#include "race/car/CarDead.h"
#include "race/ports/FreeRoamRewards.h"
#include "tests/race/scene/MapRig.h"
#include "tests/race/scene/RaceRig.h"
#include "tests/support/TempDataFolder.h"

using namespace RaceRig;

namespace {

// Builds free roam from a list of saved reward points and checks what the mode makes of them when
// cars are moved into the pick-ups. Roam stores the points before the scene is built and hands
// over the templates, maps and car before the first step, so the mode finds them all when it
// starts. A touch then leads from the trigger to the recorded claim, the message on screen and the
// save file, and the hide event finally removes the pick-up and its icons. The reward handler,
// item catalogue, data path and saved points are process-wide, so the fixture sets them up and
// clears them again.
constexpr std::int32_t kCash = 10101, kMetal = 2001, kKey = 10103, kUnknown = 777;

// Records each claim in call order instead of paying it out. It sets ic on the point through the
// reference, because the save test expects to read that mark back from the file.
struct RecordingRewards final : IFreeRoamRewards {
    std::vector<std::pair<std::int32_t, std::string>> claims;
    void Claim(FreeRoamRewardPoint& point) override {
        point.ic = true;
        claims.push_back({point.rd.i, kClaimSource});
    }
};

// Builds a saved point from an item id, an amount and a place. Points count as unclaimed unless
// the last argument says otherwise.
FreeRoamRewardPoint Point(std::int32_t id, std::int64_t amount, Engine::Vector3 at, bool claimed = false) {
    FreeRoamRewardPoint p;
    p.rd = {id, amount};
    p.p = Vector3Serializable(at);
    p.ic = claimed;
    return p;
}

class FreeRoamTest : public RaceTest {
protected:
    FreeRoamTest() {
        catalogue.Add(std::make_unique<CurrencyConfig>(kCash));
        catalogue.Add(std::make_unique<MaterialConfig>(kMetal));
        catalogue.Add(std::make_unique<KeyConfig>(kKey));
        // The database is handed a pointer to a member of this fixture, so the destructor has to
        // take it back before the member is destroyed.
        OtherModules::Inventory::ItemDatabase::Initialize(&catalogue);
        IFreeRoamRewards::Install(rewards);
        // The claim test writes a real save file, and this path keeps it inside the temporary
        // folder.
        Engine::Application::SetPersistentDataPath(folder.path);
    }
    ~FreeRoamTest() override {
        IFreeRoamRewards::Install(nullptr);
        OtherModules::Inventory::ItemDatabase::Initialize(nullptr);
        // The save manager outlives the fixture, so points left here would turn up as pick-ups in
        // a later test.
        SaveDataManager::Instance().userData.WorldmapModeData.frrps.clear();
        Engine::Application::ResetForTests();
    }

    /// A pick-up template: a trigger of 6 m, an animator with its hide event, a minimap icon.
    Engine::GameObject& Template(const std::string& name, const std::string& sprite) {
        Engine::GameObject& t = Engine::GameObject::Create(name);
        // An inactive template cannot be collected itself. The copies the mode makes are expected
        // to be active.
        t.SetActive(false);
        t.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
        t.GetComponent<Engine::BoxCollider>()->SetSize({6.0f, 6.0f, 6.0f});
        ItemDropInFreeRoam& drop = t.AddComponent<ItemDropInFreeRoam>();
        drop.Icon = Engine::Ref<Engine::SpriteRenderer>(t.CreateChild("Icon").AddComponent<Engine::SpriteRenderer>());
        Engine::GameObject& icon = t.CreateChild("iconMinimap");
        icon.AddComponent<Engine::RectTransform>();
        drop.iconMinimap = Engine::Ref<Engine::GameObject>(icon);
        drop.Animator = Engine::Ref<Engine::Animator>(t.AddComponent<Engine::Animator>());
        // The pick-up waits for this event before it goes, and EndHide raises it by hand.
        t.AddComponent<AnimationEvent>().Events.push_back({ItemDropInFreeRoam::kHiddenEvent, {}});
        // The name returns in the collect message, as in <sprite name=cash>.
        drop.spriteAssetIcon = sprite;
        return t;
    }

    /// Free roam with the saved points; the player's car stands far from them.
    void Roam(std::vector<FreeRoamRewardPoint> points) {
        SaveDataManager::Instance().userData.WorldmapModeData.frrps = std::move(points);
        GameManager& game = Game(EModePlay::FreeRoam);
        game.RoamPosition = {10.0f, 0.0f, 20.0f};
        game.RoamDirection = {1.0f, 0.0f, 0.0f};
        game.RoamUp = Engine::Vector3::up;
        Build();
        ASSERT_EQ(PlaymodeBase::Instance(), scene.freeRoam);
        maps = MapRig::Build(*scene.map);
        auto& mode = FreeRoam();
        // The templates are set after Build, which creates the mode, and before the first step, so
        // they are there when the pick-ups are copied.
        mode.ItemPrefabs_Currency = Engine::Ref<Engine::GameObject>(Template("Currency", "cash"));
        mode.ItemPrefabs_Material = Engine::Ref<Engine::GameObject>(Template("Material", "metal"));
        mode.ItemPrefabs_Key = Engine::Ref<Engine::GameObject>(Template("Key", "key"));
        me = AddCar("Me", 300, 0, true);
        Engine::DestroyNow(*me.script);
        // Added only so that a test can see the mode take it away.
        me.obj->AddComponent<CarDead>();
        Steps(2);
    }
    PlaymodeFreeRoam& FreeRoam() const { return *static_cast<PlaymodeFreeRoam*>(scene.freeRoam); }
    void MoveTo(Car& car, const Engine::Vector3& at) {
        car.obj->SetPosition(at);
        Steps(1);
    }
    /// The hide animation ends.
    static void EndHide(Engine::GameObject& pickUp) { pickUp.GetComponent<AnimationEvent>()->CallEvent(ItemDropInFreeRoam::kHiddenEvent); }

    OtherModules::Inventory::ItemDatabase catalogue;
    std::shared_ptr<RecordingRewards> rewards = std::make_shared<RecordingRewards>();
    Engine::Testing::TempFolder folder;
    MapRig::Maps maps;
    Car me;
};

}  // namespace

TEST_F(FreeRoamTest, UnclaimedPointsOfTheThreeKindsMakePickUpsOfTheirTemplates) {
    Roam({Point(kCash, 500, {0, 0, 100}), Point(kMetal, 3, {0, 0, 200}), Point(kKey, 1, {0, 0, 300}), Point(kCash, 9, {0, 0, 400}, true),
          Point(kUnknown, 1, {0, 0, 500})});
    // Five points go in and three pick-ups come out: the fourth point is already claimed and the
    // fifth has an id that is not in the catalogue.
    ASSERT_EQ(FreeRoam().ItemList.size(), 3u);
    const std::string names[] = {"Currency(Clone)", "Material(Clone)", "Key(Clone)"};
    const std::int32_t ids[] = {kCash, kMetal, kKey};
    for (std::size_t i = 0; i < 3; ++i) {
        Engine::GameObject& pickUp = *FreeRoam().ItemList[i];
        EXPECT_EQ(pickUp.Name(), names[i]);
        EXPECT_TRUE(pickUp.ActiveSelf());
        EXPECT_EQ(pickUp.Parent(), &FreeRoam().GetGameObject());
        EXPECT_EQ(pickUp.Position(), Engine::Vector3(0.0f, 0.0f, 100.0f * static_cast<float>(i + 1)));
        // The map leads from a pick-up's object id back to its saved point, so a wrong pairing
        // would claim another reward.
        EXPECT_EQ(FreeRoam().dict_ItemConfig.at(pickUp.Id().Packed()).rd.i, ids[i]);
        // Both map icons: the minimap's under its panel, the large map's (scaled 6) under the map image.
        const ItemDropInFreeRoam& drop = *pickUp.GetComponent<ItemDropInFreeRoam>();
        ASSERT_NE(drop.iconMinimap.Get(), nullptr);
        // The icon has moved out of the pick-up to the map panel, so destroying the pick-up no
        // longer destroys it as a child and it needs its own removal.
        EXPECT_EQ(drop.iconMinimap->Parent(), &maps.panel->GetGameObject());
        EXPECT_EQ(drop.iconMinimap->Name(), "iconMinimap--" + names[i]);
        Engine::GameObject* large = const_cast<ItemDropInFreeRoam&>(drop).IconContainerForLargeMap();
        ASSERT_NE(large, nullptr);
        EXPECT_EQ(large->Parent(), &maps.image->GetGameObject());
        EXPECT_EQ(large->LocalScale(), Engine::Vector3::one * 6.0f);
    }
    EXPECT_TRUE(calls.Has("ShowBtnReset(false)"));
}

TEST_F(FreeRoamTest, OnlyTheLocalCarClaimsAndTheClaimIsSaved) {
    Roam({Point(kCash, 500, {0, 0, 100}), Point(kKey, 1, {0, 0, 300})});
    Engine::GameObject& pickUp = *FreeRoam().ItemList[0];
    ItemDropInFreeRoam& drop = *pickUp.GetComponent<ItemDropInFreeRoam>();
    Engine::GameObject* minimapIcon = drop.iconMinimap.Get();
    Engine::GameObject* largeIcon = drop.IconContainerForLargeMap();
    // A bot drives through: nothing.
    Car bot = AddCar("Bot", 200, 0);
    Engine::DestroyNow(*bot.script);
    MoveTo(bot, {0, 0, 100});
    // The bot leaves the trigger again, so the later entry count covers the local car's colliders
    // only.
    MoveTo(bot, {50, 0, 0});
    EXPECT_TRUE(rewards->claims.empty());
    // The local car claims once, however often it touches the pick-up, with both its colliders at once.
    Engine::GameObject& bumper = me.obj->CreateChild("bumper");
    // The bumper spans 1 to 2 m ahead of the car's centre, inside the 3 m that the trigger reaches
    // from its own centre, so it enters together with the body.
    bumper.SetLocalPosition({0.0f, 0.0f, 1.5f});
    bumper.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 1.0f, 1.0f});
    int entries = 0;
    const Engine::Disposable counting =
        Engine::TriggerStreams::Of(pickUp).OnTriggerEnterAsObservable().Subscribe([&](Engine::Ref<Engine::Component>) { ++entries; });
    MoveTo(me, {0, 0, 100});
    // Proves the setup: with a single entry, the check for one claim would say nothing about two
    // colliders arriving together.
    EXPECT_EQ(entries, 2) << "both colliders entered in the same step";
    counting.Dispose();
    // Leaving and coming back produces a fresh entry, which must not claim a second time.
    MoveTo(me, {50, 0, 0});
    MoveTo(me, {0, 0, 100});
    EXPECT_EQ(rewards->claims, (std::vector<std::pair<std::int32_t, std::string>>{{kCash, "free_roam_reward"}}));
    EXPECT_TRUE(drop.Animator->GetBool("IsCollect"));
    ASSERT_EQ(screens->collected.size(), 1u);
    EXPECT_EQ(screens->collected[0], Localization::GetContentOfKey("key_recieve") + " x500 <sprite name=cash>");
    // The claim is written: the saved record holds it claimed, so a restart offers only the key.
    const std::optional<UserDataSaveData> read = SaveFile::Load<UserDataSaveData>("USER_DATAS_FILE", UserDataPathConfig::USER_DATAS_FILE);
    ASSERT_TRUE(read);
    const UserDataSaveData& written = *read;
    // A claimed point stays in the list with its mark set, so both points are still there and in
    // the same order.
    ASSERT_EQ(written.WorldmapModeData.frrps.size(), 2u);
    EXPECT_TRUE(written.WorldmapModeData.frrps[0].ic);
    EXPECT_FALSE(written.WorldmapModeData.frrps[1].ic);
    // The pick-up goes at the end of its hide animation; its minimap icon with it, its large-map
    // icon the next frame.
    Steps(3);
    EXPECT_TRUE(pickUp.ActiveSelf());
    // Raw pointers would dangle once the objects are gone, whereas these references turn false and
    // can still be tested.
    const Engine::Ref<Engine::GameObject> pickUpRef(pickUp), minimapRef(minimapIcon), largeRef(largeIcon);
    EndHide(pickUp);
    Steps(1);
    EXPECT_FALSE(pickUpRef);
    EXPECT_FALSE(minimapRef);
    Steps(1);
    EXPECT_FALSE(largeRef);
    // The icon that remains belongs to the key, which nobody has collected.
    EXPECT_EQ(maps.large->dict_icon_Object.size(), 1u);
}

TEST_F(FreeRoamTest, TheCarStandsAtTheRoamPositionWithoutItsRespawnWatcher) {
    Roam({});
    // RoamPosition is (10, 0, 20), and the car is expected 0.4 m further along each world axis.
    // AddCar had put it at node 300, so the mode must have moved it.
    EXPECT_EQ(me.obj->Position(), Engine::Vector3(10.4f, 0.4f, 20.4f));
    EXPECT_NEAR(Engine::Vector3::Angle(me.obj->Forward(), Engine::Vector3(1, 0, 0)), 0.0f, 0.01f);
    EXPECT_EQ(me.obj->GetComponent<CarDead>(), nullptr);
    // Another local driver is placed again.
    Car other = AddCar("Other", 100, 0);
    Engine::DestroyNow(*other.script);
    // The new car is added as an ordinary one and made local by hand, so the mode has to notice
    // the change of MyPlayer and place the car within one step.
    scene.controller->MyPlayer = Engine::Ref<PlayerBehaviour>(*other.driver);
    Steps(1);
    EXPECT_EQ(other.obj->Position(), Engine::Vector3(10.4f, 0.4f, 20.4f));
}
