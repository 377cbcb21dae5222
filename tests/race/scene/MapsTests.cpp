// The minimap and the large map on "0-0" (a loop) and "0-1" (point to point, one sub-track).
#include <gtest/gtest.h>

#include "engine/math/FloatBits.h"
#include "race/MapIcons.h"
#include "race/PlaymodeFreeRoam.h"
#include "tests/race/scene/MapRig.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;

namespace {

/// A world object with an interface icon for the minimap and one for the large map.
struct Marked final : IIconInMinimap, IIconInLargeMap {
    // The object in the world; the two icons below stand for it on the minimap and on the large
    // map.
    Engine::GameObject* source = nullptr;
    Engine::RectTransform* icon = nullptr;
    Engine::GameObject* largeIcon = nullptr;
    Engine::GameObject* IconContainer() override { return &icon->GetGameObject(); }
    Engine::GameObject* IconContainerForLargeMap() override { return largeIcon; }
};

class MapsTest : public RaceTest {
protected:
    void Race(EModePlay mode, int trackIndex = 0) {
        Game(mode).RaceTrackIndex = trackIndex;
        Build();
        // The map objects need the scene's MapController, so they follow Build, and they are in
        // place before a test runs its first step.
        maps = MapRig::Build(*scene.map);
    }
    Marked Mark(const std::string& name, const Engine::Vector3& at) {
        Marked m;
        m.source = &Engine::GameObject::Create(name);
        m.source->SetPosition(at);
        m.icon = &MapRig::Rect("icon", nullptr, {8.0f, 8.0f});
        Engine::GameObject& large = Engine::GameObject::Create("large icon");
        // Masking starts switched off so that a test can see the large map switch it on.
        large.CreateChild("picture").AddComponent<Engine::Image>().SetMaskable(false);
        m.largeIcon = &large;
        return m;
    }
    /// A story race with the local car and a bot, one frame on.
    struct Cars {
        Car me, bot;
    };
    // The local car is added first, so its icon data is entry 0 and the bot's is entry 1; tests
    // rely on these indices.
    Cars MeAndBot() {
        Race(EModePlay::Story);
        Cars cars{AddCar("Me", 100, 1, true), AddCar("Bot", 120, 1)};
        Steps(1);
        return cars;
    }
    // Drops the height, since lines, icons and the minimap camera are all expected at height zero.
    static Engine::Vector3 Flat(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
    MapRig::Maps maps;
};

}  // namespace

TEST_F(MapsTest, TheTrackLineAndTheStartAndFinishIconsFollowTheTrack) {
    struct Case {
        int trackIndex;
        bool loop;
        bool startShown;
        int subTracks;
    };
    // Track 0 is a loop, where start and finish coincide and only the finish icon is shown; track
    // 1 is open and shows both, plus one sub-track line.
    for (const Case& c : {Case{0, true, false, 0}, Case{1, false, true, 1}}) {
        ResetEngine();
        Race(EModePlay::Story, c.trackIndex);
        Steps(1);
        const MapController& map = *scene.map;
        const auto& points = track->TrackData->Data->MainTrack->Points;
        const Engine::LineRenderer& line = *map.TrackLine;
        ASSERT_EQ(line.PositionCount(), static_cast<int>(points.size())) << c.trackIndex;
        EXPECT_EQ(line.GetPosition(5), Flat(points[5].Position));
        EXPECT_EQ(line.Loop(), c.loop);
        EXPECT_TRUE(line.GetGameObject().ActiveSelf());
        EXPECT_FALSE(map.MinimapTextures->GetGameObject().ActiveSelf());
        EXPECT_FALSE(map.EnemyIcon->ActiveSelf());
        EXPECT_EQ(map.StartIcon->ActiveSelf(), c.startShown) << c.trackIndex;
        if (c.startShown) {
            EXPECT_EQ(map.StartIcon->Position(), Flat(track->StartNodeInfor->Position));
        }
        EXPECT_TRUE(map.FinishIcon->ActiveSelf());
        EXPECT_EQ(map.FinishIcon->Position(), Flat(track->FinishNodeInfor->Position));
        EXPECT_LT(Engine::Vector3::Angle(map.FinishIcon->Forward(), track->FinishNodeInfor->Direction), 0.1f);
        // One open line per sub-track beside the track line.
        Engine::GameObject& lines = *line.GetGameObject().Parent();
        // Child 0 is the track line itself, which is why sub-track i is found at child 1 + i.
        ASSERT_EQ(lines.ChildCount(), 1 + c.subTracks);
        for (int i = 0; i < c.subTracks; ++i) {
            const Engine::GameObject& sub = lines.Child(1 + i);
            EXPECT_EQ(sub.Name(), "Sub track " + std::to_string(i));
            const Engine::LineRenderer& subLine = *sub.GetComponent<Engine::LineRenderer>();
            const auto& subPoints = track->TrackData->Data->SubTrack[static_cast<std::size_t>(i)]->Points;
            ASSERT_EQ(subLine.PositionCount(), static_cast<int>(subPoints.size()));
            EXPECT_EQ(subLine.GetPosition(0), Flat(subPoints[0].Position));
            EXPECT_FALSE(subLine.Loop());
        }
    }
}

TEST_F(MapsTest, FreeRoamShowsThePictureAndNoTrackIcons) {
    Race(EModePlay::FreeRoam);
    Steps(1);
    const MapController& map = *scene.map;
    // The reverse of a race: there the track line is shown and this picture is hidden.
    EXPECT_TRUE(map.MinimapTextures->GetGameObject().ActiveSelf());
    EXPECT_FALSE(map.TrackLine->GetGameObject().ActiveSelf());
    EXPECT_FALSE(map.StartIcon->ActiveSelf());
    EXPECT_FALSE(map.FinishIcon->ActiveSelf());
}

TEST_F(MapsTest, EveryCarGetsAnIconAtHeightZeroAndTheCameraFollowsTheLocalCar) {
    auto [me, bot] = MeAndBot();
    ASSERT_EQ(maps.minimap->carIconDatas.size(), 2u);
    // The local car uses the MyIcon object itself, while the other cars get copies and the
    // EnemyIcon template is never one of their icons.
    EXPECT_EQ(maps.minimap->carIconDatas[0].Icon.Get(), scene.map->MyIcon.Get());
    // A boss that joins later gets its boss icon on that frame.
    Car boss = AddCar("Boss", 140, 1);
    // Set before the next step, because that step creates the icon and picks which of its two
    // children to show.
    boss.driver->isBoss = true;
    Steps(1);
    ASSERT_EQ(maps.minimap->carIconDatas.size(), 3u);
    for (const auto& [car, shownBoss] : {std::pair{&bot, false}, std::pair{&boss, true}}) {
        // The entry is searched by car; the size check above makes sure that there is one for each
        // of the three cars before the result is dereferenced.
        const auto& data = *std::find_if(maps.minimap->carIconDatas.begin(), maps.minimap->carIconDatas.end(),
                                         [&](const MinimapController::CarIconData& d) { return d.Car.Get() == car->car; });
        Engine::GameObject& icon = *data.Icon;
        EXPECT_NE(&icon, scene.map->EnemyIcon.Get());
        EXPECT_TRUE(icon.ActiveSelf());
        // The copies stay beside their template, so they share its parent's transform.
        EXPECT_EQ(icon.Parent(), scene.map->EnemyIcon->Parent());
        EXPECT_EQ(icon.Find("Enemy Icon")->ActiveSelf(), !shownBoss);
        EXPECT_EQ(icon.Find("Enemy Icon Boss")->ActiveSelf(), shownBoss);
    }
    Steps(3);
    const Engine::GameObject& myIcon = *scene.map->MyIcon;
    EXPECT_EQ(myIcon.Position(), Flat(me.obj->Position()));
    EXPECT_EQ(scene.map->CameraMinimap->Position(), myIcon.Position());
    // A hidden car has a hidden icon.
    bot.obj->SetActive(false);
    Steps(1);
    EXPECT_FALSE(maps.minimap->carIconDatas[1].Icon->ActiveSelf());
}

TEST_F(MapsTest, CarIconsTurnWithTheirCarsFrameByFrame) {
    // Each frame the icons and the camera take the pose an icon set afresh from its car gets, to
    // the bit: through turns, frames without one and a turn back to an earlier heading.
    auto [me, bot] = MeAndBot();
    ASSERT_EQ(maps.minimap->carIconDatas.size(), 2u);
    // Comparing bits is stricter than ==, which treats 0.0 and -0.0 as equal and would let such a
    // difference pass.
    const auto same = [](const Engine::Quaternion& a, const Engine::Quaternion& b) {
        return Engine::SameBits(a.x, b.x) && Engine::SameBits(a.y, b.y) && Engine::SameBits(a.z, b.z) && Engine::SameBits(a.w, b.w);
    };
    // Each pair is the local car's heading and the bot's. The third repeats the second, so nothing
    // turns; the fourth turns both; the fifth returns to the first; the second and the last turn
    // only the local car.
    const std::pair<float, float> headings[] = {{0.0f, 10.0f}, {90.0f, 10.0f}, {90.0f, 10.0f}, {200.5f, -30.0f}, {0.0f, 10.0f}, {-45.0f, 10.0f}};
    for (const auto& [mine, theirs] : headings) {
        SCOPED_TRACE(testing::Message() << mine << " and " << theirs << " degrees");
        me.obj->SetRotation(Engine::Quaternion::Euler(0.0f, mine, 0.0f));
        bot.obj->SetRotation(Engine::Quaternion::Euler(0.0f, theirs, 0.0f));
        Steps(1);
        for (const MinimapController::CarIconData& data : maps.minimap->carIconDatas) {
            const Engine::GameObject& car = data.Car->GetGameObject();
            Engine::GameObject& fresh = Engine::GameObject::Create("fresh");
            // Local rotations can be compared only under the same parent, so the reference object
            // is placed next to the icon before it takes its pose.
            fresh.SetParent(data.Icon->Parent(), false);
            fresh.SetPositionAndRotation(Flat(car.Position()), Engine::Quaternion::LookRotation(car.Forward(), Engine::Vector3::up));
            EXPECT_TRUE(same(data.Icon->LocalRotation(), fresh.LocalRotation())) << data.Icon->Name();
            // Only the local car steers the minimap camera, so its holder is checked in that car's
            // round alone.
            if (data.Car.Get() == me.car) {
                Engine::GameObject& eye = Engine::GameObject::Create("fresh eye");
                eye.SetParent(scene.map->CameraMinimap->Parent(), false);
                eye.SetPositionAndRotation(Flat(car.Position()), Engine::Quaternion::LookRotation(car.Forward(), Engine::Vector3::up));
                EXPECT_TRUE(same(scene.map->CameraMinimap->LocalRotation(), eye.LocalRotation()));
                Engine::Destroy(eye);
            }
            Engine::Destroy(fresh);
        }
    }
}

TEST_F(MapsTest, PickUpIconsStayWithinTheCircleOfFifty) {
    Race(EModePlay::Story);
    Steps(1);
    // The camera stands at the origin looking along +z with a 90 degree view.
    struct Case {
        Engine::Vector3 at;
        Engine::Vector2 viewport;
        Engine::Vector2 icon;
    };
    // At 10 units ahead the half view is 10, so x = 5 lies at 0.5 + 5/10/2 = 0.75, and (0.75 -
    // 0.5) * 100 gives 25 on the panel. x = 20 gives 1.5 and thus 100, which is cut to 50. The
    // third icon also ends on the circle, since 30 and 40 make a length of 50.
    const Case cases[] = {
        {{5, 0, 10}, {0.75f, 0.5f}, {25, 0}},
        {{20, 0, 10}, {1.5f, 0.5f}, {50, 0}},
        {{5, 3, -10}, {0.25f, 0.5f}, {-30, -40}},  // behind the camera; the height does not count
    };
    std::vector<Marked> marked;
    for (const Case& c : cases) {
        marked.push_back(Mark("pick-up", c.at));
        maps.minimap->AddIcon(*marked.back().source, marked.back());
    }
    Steps(1);
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const Case& c = cases[i];
        const Engine::Vector3 v = maps.minimap->GetViewportPointInMinimap(Flat(c.at));
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << i;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << i;
        const Engine::Vector2 at = marked[i].icon->AnchoredPosition();
        EXPECT_NEAR(at.x, c.icon.x, 1e-3f) << i;
        EXPECT_NEAR(at.y, c.icon.y, 1e-3f) << i;
        EXPECT_EQ(marked[i].icon->GetGameObject().Parent(), &maps.panel->GetGameObject());
        // An added icon moves into the panel and is renamed to its own name, two dashes and the
        // name of its source.
        EXPECT_EQ(marked[i].icon->GetGameObject().Name(), "icon--pick-up");
    }
    // A destroyed source stops its icon's updates.
    Engine::Destroy(*marked[0].source);
    Steps(1);
    // A position set by hand serves as a marker: if the icon were still updated, the next step
    // would overwrite (1, 1).
    marked[0].icon->SetAnchoredPosition({1, 1});
    Steps(1);
    EXPECT_EQ(marked[0].icon->AnchoredPosition(), Engine::Vector2(1, 1));
}

TEST_F(MapsTest, TheLargeMapMapsTheWorldOntoItsImageAndOpensOnlyInFreeRoam) {
    for (EModePlay mode : {EModePlay::Story, EModePlay::FreeRoam}) {
        ResetEngine();
        Race(mode);
        Car me = AddCar("Me", 100, 0, true);
        // Without its script the car is not driven, so the pose set below still holds when the map
        // reads it. DestroyNow removes it before the next step can run it.
        Engine::DestroyNow(*me.script);
        Steps(1);
        LargeMapController& large = *LargeMapController::Ins();
        EXPECT_EQ(&large, maps.large);
        EXPECT_FALSE(maps.content->ActiveSelf()) << "closed when created";
        // 250 of 1000 units on a width of 800 is 200, and -100 of 1000 on a height of 600 is -60;
        // world z becomes the image's y.
        const Engine::Vector2 at = large.getPosInMinimap({250, 0, -100});
        EXPECT_NEAR(at.x, 200.0f, 1e-3f);
        EXPECT_NEAR(at.y, -60.0f, 1e-3f);
        me.obj->SetPositionAndRotation({250, 0, -100}, Engine::Quaternion::LookRotation({0, 0, 1}));
        Steps(1);
        // Asked for in both modes, but in a story race the content stays closed and the time slot
        // stays at 1.
        large.Show(true);
        Steps(1);
        const bool freeRoam = mode == EModePlay::FreeRoam;
        EXPECT_EQ(maps.content->ActiveSelf(), freeRoam);
        EXPECT_FLOAT_EQ(large.SlotTimeScale->timeScale, freeRoam ? 0.0f : 1.0f);
        if (freeRoam) {
            // The open map's slot of 0 reaches the engine's time scale, so the world stands still
            // behind it.
            EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
            EXPECT_NEAR(maps.marker->AnchoredPosition().x, 200.0f, 1e-3f);
            EXPECT_NEAR(maps.marker->AnchoredPosition().y, -60.0f, 1e-3f);
            // The marker points along the car's heading: world +z is the image's +y.
            EXPECT_NEAR(Engine::Vector3::Angle(maps.marker->GetGameObject().Right(), Engine::Vector3::up), 0.0f, 0.1f);
            // The view centres on the marker: (200 + 400) / 800 = 0.75 from the left edge and (-60
            // + 300) / 600 = 0.4 from the bottom.
            EXPECT_NEAR(maps.scroll->HorizontalNormalizedPosition(), 0.75f, 1e-3f);
            EXPECT_NEAR(maps.scroll->VerticalNormalizedPosition(), 0.4f, 1e-3f);
        }
        // In the story pass this closes a map that never opened, which must leave everything as it
        // was.
        large.Show(false);
        Steps(1);
        EXPECT_FALSE(maps.content->ActiveSelf());
        EXPECT_FLOAT_EQ(large.SlotTimeScale->timeScale, 1.0f);
    }
}

TEST_F(MapsTest, LargeMapIconsAreMaskedFollowTheirSourceAndGoWithIt) {
    Race(EModePlay::FreeRoam);
    Steps(1);
    Marked m = Mark("pick-up", {-250, 0, 100});
    maps.large->AddIcon(*m.source, m);
    maps.large->AddIcon(*m.source, m);
    ASSERT_EQ(maps.large->dict_icon_Object.size(), 1u) << "registering the same icon twice changes nothing";
    EXPECT_EQ(m.largeIcon->Parent(), &maps.image->GetGameObject());
    // The image already holds the player's marker. The new icon goes in front of it in sibling
    // order and is therefore drawn beneath it.
    EXPECT_EQ(m.largeIcon->SiblingIndex(), 0);
    EXPECT_TRUE(m.largeIcon->Child(0).GetComponent<Engine::Image>()->Maskable());
    Steps(1);
    // The same scale as for the player's marker: -250 * 0.8 = -200 and 100 * 0.6 = 60.
    EXPECT_NEAR(m.largeIcon->LocalPosition().x, -200.0f, 1e-3f);
    EXPECT_NEAR(m.largeIcon->LocalPosition().y, 60.0f, 1e-3f);
    // The reference is taken while the icon exists and reads empty once it is destroyed; the plain
    // pointer in `m` could not tell.
    const Engine::Ref<Engine::GameObject> icon(*m.largeIcon);
    Engine::Destroy(*m.source);
    // The icon goes after its source does, so two frames pass before both it and its entry must be
    // gone.
    Steps(1);
    Steps(1);
    EXPECT_FALSE(icon);
    EXPECT_TRUE(maps.large->dict_icon_Object.empty());
}
