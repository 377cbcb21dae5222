/*
 * Checks that presses, releases and clicks on a button arrive as streams, and that those streams
 * end or detach properly. The fixture builds an event system, a canvas and one button, and the
 * first test sends pointer events at Center() through the static EventSystem calls.
 */
#include <string>
#include <vector>

#include "engine/reactive/PointerStreams.h"
#include "engine/reactive/Reactive.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class PointerStreamTest : public UiTest {
protected:
    // Members are built in the order they are declared, and the button needs the canvas, so keep
    // this order.
    EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    Canvas& canvas = MakeCanvas();
    Button& button = MakeWidget<Button>(canvas.GetGameObject(), "Gas");
};

}  // namespace

TEST_F(PointerStreamTest, PressReleaseAndClickReachTheStreamsBesideTheButton) {
    std::vector<std::string> seen;
    PointerStreams& streams = PointerStreams::Of(button.GetGameObject());
    streams.OnPointerDownAsObservable().Subscribe([&](const PointerEventData&) { seen.push_back("down"); });
    streams.OnPointerUpAsObservable().Subscribe([&](const PointerEventData&) { seen.push_back("up"); });
    UiStreams::OnClickAsObservable(button).Subscribe([&] { seen.push_back("click"); });
    EventSystem::PointerDown(Center());
    // The release is reported before the click it completes, so "click" comes last.
    EventSystem::PointerUp(Center());
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerStreamTest, StreamsTiedToTheObjectEndWhenItIsDestroyed) {
    bool downEnded = false, clickEnded = false;
    PointerStreams::Of(button.GetGameObject())
        .OnPointerDownAsObservable()
        .TakeUntilDestroy(button)
        .Subscribe([](const PointerEventData&) {}, [&] { downEnded = true; });
    // The click stream is not tied to the button by an operator here, yet it must complete when
    // the button is destroyed.
    UiStreams::OnClickAsObservable(button).Subscribe([] {}, [&] { clickEnded = true; });
    DestroyNow(button.GetGameObject());
    EXPECT_TRUE(downEnded);
    EXPECT_TRUE(clickEnded);
}

TEST_F(PointerStreamTest, DisposingTheClickStreamRemovesItsListener) {
    // Only the difference is compared, so listeners the button already has do not matter.
    const int before = button.OnClick().ListenerCount();
    Disposable d = UiStreams::OnClickAsObservable(button).Subscribe([] {});
    EXPECT_EQ(button.OnClick().ListenerCount(), before + 1);
    d.Dispose();
    EXPECT_EQ(button.OnClick().ListenerCount(), before);
}
