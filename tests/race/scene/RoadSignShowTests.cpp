// The turn-sign warning on the heads-up display, read from the baked sign records of "0-0".
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/RoadSignShow.h"
#include "race/track/SignRoad.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;

namespace {

class RoadSignShowTest : public RaceTest {
protected:
    /// The display with its icon (image) and distance text, a main camera over the track, and the
    /// local car standing at `node`.
    void Show(EModePlay mode, int node, int race = 0) {
        Game(mode).RaceTrackIndex = race;
        Build();
        // A still camera of the test's own takes the place of the race camera's.
        if (Engine::Camera* race = Engine::Camera::Main()) race->GetGameObject().SetTag("Untagged");
        Engine::GameObject& view = Engine::GameObject::Create("Camera");
        view.SetTag(Engine::Camera::kMainCameraTag);
        camera = &view.AddComponent<Engine::Camera>();
        me = AddCar("Me", node, 0, true);
        Engine::GameObject& hud = Engine::GameObject::Create("RoadSignShow");
        hud.SetActive(false);
        display = &hud.AddComponent<RoadSignShow>();
        Engine::GameObject& icon = Engine::GameObject::Create("Icon");
        icon.SetParent(&hud);
        image = &icon.AddComponent<Engine::Image>();
        Engine::GameObject& label = Engine::GameObject::Create("Distance");
        label.SetParent(&icon);
        text = &label.AddComponent<Engine::Text>();
        display->roadSignObject = Engine::Ref<Engine::GameObject>(icon);
        display->imgRoadSign = Engine::Ref<Engine::Image>(*image);
        display->txtDistance = Engine::Ref<Engine::Text>(*text);
        display->sprLeft = Engine::Sprite::Create("left", 64, 64);
        display->sprRight = Engine::Sprite::Create("right", 64, 64);
        display->sprCheckLeft = Engine::Sprite::Create("check left", 64, 64);
        display->sprCheckRight = Engine::Sprite::Create("check right", 64, 64);
        display->sprTurnBack = Engine::Sprite::Create("turn back", 64, 64);
        display->offsetSign = {0.0f, 3.0f, 0.0f};
        hud.SetActive(true);
        Steps(2);
    }
    bool Shown() const { return display->roadSignObject->ActiveSelf(); }
    NodeInfor& MyNode() const { return *me.nav->NearestNodeInfor; }

    Engine::Camera* camera = nullptr;
    Car me;
    RoadSignShow* display = nullptr;
    Engine::Image* image = nullptr;
    Engine::Text* text = nullptr;
};

}  // namespace

TEST_F(RoadSignShowTest, TheBakedSignAheadShowsItsIconOverTheRoadWithWholeMetres) {
    Show(EModePlay::Story, 5);
    ASSERT_NE(me.nav->NearestNodeInfor.Get(), nullptr);
    const auto& record = MyNode().NearestSignRoadData;
    ASSERT_TRUE(record.has_value()) << "the bake gives the nodes of 0-0 their next sign";
    SignRoad& sign = *record->signRoad;
    EXPECT_EQ(display->SplineInfor.Get(), track->splineInfor.Get());
    const float d = record->Distance;
    EXPECT_EQ(Shown(), d > 0.0f && d < 300.0f);
    EXPECT_EQ(text->GetText(), std::to_string(static_cast<int>(d)) + "m");
    EXPECT_EQ(display->roadSignObject->Position(), camera->WorldToScreenPoint(sign.NearestNodeInfor()->Position + display->offsetSign));

    struct Case {
        float distance;
        bool shown;
        const char* text;
    };
    for (const Case& c : {Case{125.9f, true, "125m"}, Case{299.9f, true, "299m"}, Case{300.0f, false, "300m"}, Case{0.0f, false, "0m"},
                          Case{0.4f, true, "0m"}}) {
        MyNode().NearestSignRoadData->Distance = c.distance;
        Steps(1);
        EXPECT_EQ(Shown(), c.shown) << c.distance;
        EXPECT_EQ(text->GetText(), c.text) << c.distance;
    }

    MyNode().NearestSignRoadData->Distance = 50.0f;
    const SignRoad::RoadSign kept = sign.Sign;
    for (const auto& [kind, name] :
         {std::pair{SignRoad::RoadSign::Left, "left"}, std::pair{SignRoad::RoadSign::Right, "right"},
          std::pair{SignRoad::RoadSign::CheckLeft, "check left"}, std::pair{SignRoad::RoadSign::CheckRight, "check right"},
          std::pair{SignRoad::RoadSign::TurnBack, "turn back"}}) {
        sign.Sign = kind;
        Steps(1);
        ASSERT_TRUE(image->GetSprite().has_value()) << name;
        EXPECT_EQ(image->GetSprite()->name, name);
    }
    // A sign of no kind: the icon with its distance and no sprite.
    sign.Sign = SignRoad::RoadSign::None;
    Steps(1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(image->GetSprite().has_value());
    EXPECT_EQ(text->GetText(), "50m");
    sign.Sign = kept;

    // A node without a record hides the icon.
    const auto saved = MyNode().NearestSignRoadData;
    MyNode().NearestSignRoadData.reset();
    Steps(1);
    EXPECT_FALSE(Shown());
    MyNode().NearestSignRoadData = saved;
}

TEST_F(RoadSignShowTest, BothFirstTracksWarnOfTheirSignsFromTheStart) {
    for (int race : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "track 0-" << race);
        ResetEngine();
        Show(EModePlay::Story, 2, race);
        ASSERT_NE(me.nav->NearestNodeInfor.Get(), nullptr);
        ASSERT_TRUE(MyNode().NearestSignRoadData.has_value());
        const float d = MyNode().NearestSignRoadData->Distance;
        EXPECT_EQ(Shown(), d > 0.0f && d < 300.0f) << d;
        EXPECT_EQ(text->GetText(), std::to_string(static_cast<int>(d)) + "m");
    }
}

TEST_F(RoadSignShowTest, FreeRoamShowsNoSign) {
    Show(EModePlay::FreeRoam, 5);
    ASSERT_NE(me.nav->NearestNodeInfor.Get(), nullptr);
    ASSERT_TRUE(MyNode().NearestSignRoadData.has_value());
    MyNode().NearestSignRoadData->Distance = 100.0f;
    Steps(3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(text->GetText(), "");
}
