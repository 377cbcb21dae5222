#pragma once
// Pointer streams of UI objects: presses, releases, clicks, enters, exits and drags.
#include "engine/objects/Component.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/EventData.h"

namespace Engine {

class Button;

/// Added to a UI object on demand: its pointer events as streams. It becomes one of the
/// object's pointer handlers, so an object that had no press handler now takes the presses
/// that would have gone on to its parents.
class PointerStreams final : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerClickHandler,
                             public IPointerEnterHandler,
                             public IPointerExitHandler,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    /// The object's pointer streams, added when it has none.
    static PointerStreams& Of(GameObject& object);

    PointerStreams() = default;
    /// A copy starts with no subscribers.
    PointerStreams(const PointerStreams& other) : Component(other) {}

    Observable<PointerEventData> OnPointerDownAsObservable() const { return down.AsObservable(); }
    Observable<PointerEventData> OnPointerUpAsObservable() const { return up.AsObservable(); }
    Observable<PointerEventData> OnPointerClickAsObservable() const { return click.AsObservable(); }
    Observable<PointerEventData> OnPointerEnterAsObservable() const { return enter.AsObservable(); }
    Observable<PointerEventData> OnPointerExitAsObservable() const { return exit.AsObservable(); }
    Observable<PointerEventData> OnBeginDragAsObservable() const { return beginDrag.AsObservable(); }
    Observable<PointerEventData> OnDragAsObservable() const { return drag.AsObservable(); }
    Observable<PointerEventData> OnEndDragAsObservable() const { return endDrag.AsObservable(); }

    void OnPointerDown(PointerEventData& e) override { down.OnNext(e); }
    void OnPointerUp(PointerEventData& e) override { up.OnNext(e); }
    void OnPointerClick(PointerEventData& e) override { click.OnNext(e); }
    void OnPointerEnter(PointerEventData& e) override { enter.OnNext(e); }
    void OnPointerExit(PointerEventData& e) override { exit.OnNext(e); }
    void OnBeginDrag(PointerEventData& e) override { beginDrag.OnNext(e); }
    void OnDrag(PointerEventData& e) override { drag.OnNext(e); }
    void OnEndDrag(PointerEventData& e) override { endDrag.OnNext(e); }
    /// The streams end with the object.
    void OnDestroy() override;

private:
    Subject<PointerEventData> down, up, click, enter, exit, beginDrag, drag, endDrag;
};

/// Streams of widget events.
class UiStreams {
public:
    /// The button's clicks (its click listeners' calls); ends when the button is destroyed.
    static Observable<Unit> OnClickAsObservable(Button& button);
};

}  // namespace Engine
