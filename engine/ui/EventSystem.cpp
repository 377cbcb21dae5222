/*
 * Turns screen points into hits on UI graphics and sends the matching handler calls for hover,
 * press, click, drag, drop, scroll and selection. A press runs the hit test, updates hover and
 * selection, calls the down handler and stores its targets in a record per pointer id; later moves
 * and the release read that record to choose between drag, click and drop. The pipeline shares one
 * static state holding the pointers, the input blocks and the selection, and the component's
 * Update feeds it from Input. Handlers may change the scene, so targets are kept between events as
 * Refs.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

namespace Engine {
namespace {

// What is remembered about one pointer between events. The mouse entry stays after a release so
// that hover goes on, while a finger's entry is erased when it lifts.
struct Pointer {
    PointerEventData data;
    bool pressed = false;
    // Objects that were sent an enter and are still owed an exit. One enter pass appends the
    // innermost object first, then its ancestors.
    std::vector<Ref<GameObject>> hovered;
};

struct EventState {
    // Keyed by pointer id: -1 for the mouse, 0 and up for fingers. Map nodes stay put, so a
    // Pointer reference survives the insertion of other ids.
    std::map<int, Pointer> pointers;
    std::set<InputBlockId> blocks;
    InputBlockId nextBlock = 1;
    Ref<GameObject> selected;
    // True while SetSelected is calling handlers; a nested selection change is refused during that
    // time.
    bool selecting = false;
    float dragThreshold = 10.0f;
    // Target and press time of the last completed click; the next press compares itself with both
    // to count multiple clicks.
    Ref<GameObject> lastClickTarget;
    double lastClickTime = -1.0;
};

EventState& Events() {
    detail::Ui();
    static EventState state;
    return state;
}

/// Seconds within which a second click on the same object counts as a double click.
constexpr double kMultiClickSeconds = 0.3;

/// The enabled, active components of `object` that implement I (handlers may destroy objects, so Refs).
template <typename I>
std::vector<Ref<Component>> Handlers(GameObject* object) {
    std::vector<Ref<Component>> out;
    if (!object) return out;
    for (Component* c : object->AllComponents())
        if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c)) out.emplace_back(c);
    return out;
}

/// Calls `call` on each handler of I on the object; true when there was one.
template <typename I, typename F>
bool Execute(GameObject* object, F&& call) {
    // The list is taken before the first call and each entry is checked again just before its own,
    // because an earlier handler may have disabled or destroyed a later one. The result tells
    // whether handlers existed at the start, even if some were then skipped.
    const auto handlers = Handlers<I>(object);
    for (const auto& h : handlers)
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<I*>(c));
    return !handlers.empty();
}

/// The object, or its nearest ancestor, with a handler of I.
template <typename I>
GameObject* GetEventHandler(GameObject* object) {
    // Objects whose handlers are all disabled are passed over, so the event goes to the next
    // ancestor that can take it.
    for (GameObject* o = object; o; o = o->Parent())
        if (!Handlers<I>(o).empty()) return o;
    return nullptr;
}

// Sends the event to the nearest object with a handler and stops there; ancestors further up do
// not hear it. Returns that object, or nullptr when nobody on the path handles I.
template <typename I, typename F>
GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
    GameObject* handler = GetEventHandler<I>(object);
    if (handler) Execute<I>(handler, call);
    return handler;
}

// A point must lie inside each enabled mask on the object and its ancestors, so nested masks cut
// down to their intersection. A mask on an object without a RectTransform clips nothing.
bool PassesMasks(const GameObject& object, const Vector2& point) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (RectMask2D* mask : o->GetComponents<RectMask2D>())
            if (mask->Enabled()) {
                auto* rect = o->GetComponent<RectTransform>();
                if (rect && !RectTransformUtility::RectangleContainsScreenPoint(*rect, point)) return false;
            }
    return true;
}

// A hit together with the canvas keys RaycastAll sorts by. modeRank is 1 for an overlay root
// canvas and 0 otherwise.
struct Candidate {
    RaycastResult hit;
    int modeRank;
    float planeDistance;
    int canvasIndex;
};

// Walks the hierarchy parent first, then children in order, with one depth counter shared by
// reference. A panel gets 0, its label 1 and the panel's next sibling 2, so a higher depth means
// drawn later.
void CollectHits(GameObject& object, Canvas& sorting, const Vector2& point, int& depth, int canvasIndex, std::vector<Candidate>& out) {
    if (!object.ActiveInHierarchy()) return;
    // The canvas being collected is exempt from these checks, or an overriding canvas would end
    // its own walk at once.
    if (&object != &sorting.GetGameObject())
        for (Canvas* c : object.GetComponents<Canvas>()) {
            if (!c->Enabled()) return;         // a switched-off canvas draws nothing
            if (c->OverrideSorting()) return;  // sorted on its own
        }
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (!g->IsActiveAndEnabled()) continue;
        // Counted before the hit checks, so depth follows draw order and does not depend on which
        // graphics the point touches.
        const int d = depth++;
        if (!g->RaycastTarget() || !CanvasGroup::AllowsRaycasts(object) || !PassesMasks(object, point) || !g->HitTest(point)) continue;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(object);
        r.graphic = Ref<Graphic>(g);
        r.canvas = Ref<Canvas>(sorting);
        r.screenPosition = point;
        r.depth = d;
        r.sortingOrder = sorting.SortingOrder();
        // Mode and plane distance come from the root canvas, while the sorting order above comes
        // from the canvas that sorts this graphic.
        out.push_back({r, sorting.RootCanvas().GetRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0,
                       sorting.RootCanvas().PlaneDistance(), canvasIndex});
    }
    for (int i = 0; i < object.ChildCount(); ++i) CollectHits(object.Child(i), sorting, point, depth, canvasIndex, out);
}

// On a miss the result is reset to an empty one and nullptr is returned, so callers can store it
// without a check.
GameObject* TopHit(const Vector2& point, RaycastResult& result) {
    const auto hits = EventSystem::RaycastAll(point);
    result = hits.empty() ? RaycastResult{} : hits.front();
    return result.gameObject.Get();
}

// Nearest object that is both a or an ancestor of a, and b or an ancestor of b; nullptr when they
// share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

// Moves the hover from the old object to newEnter, where nullptr means the pointer has left the
// UI. Objects on both paths hear nothing: going from A/B to A/C sends exit to B and enter to C,
// but none to A.
void HandleEnterExit(Pointer& p, GameObject* newEnter) {
    PointerEventData& e = p.data;
    // With either end missing there is no shared ancestor to keep, so everything still hovered
    // gets its exit.
    if (!newEnter || !e.pointerEnter) {
        for (auto it = p.hovered.rbegin(); it != p.hovered.rend(); ++it)
            Execute<IPointerExitHandler>(it->Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        p.hovered.clear();
        if (!newEnter) {
            e.pointerEnter.Reset();
            return;
        }
    }
    if (e.pointerEnter.Get() == newEnter) return;
    GameObject* common = CommonRoot(e.pointerEnter.Get(), newEnter);
    for (GameObject* t = e.pointerEnter.Get(); t && t != common; t = t->Parent()) {
        Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        std::erase_if(p.hovered, [t](const Ref<GameObject>& r) { return r.Get() == t || r.IsNone(); });
    }
    // Set between the two passes: exit handlers still see the old object in the event, enter
    // handlers the new one.
    e.pointerEnter = Ref<GameObject>(newEnter);
    std::vector<GameObject*> entered;
    for (GameObject* t = newEnter; t && t != common; t = t->Parent()) entered.push_back(t);
    for (GameObject* t : entered) {
        Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        p.hovered.emplace_back(t);
    }
}

/// Ends a press: up to the pressed object, a click when `click` and still over it, the drag's end.
void ReleasePress(Pointer& p, GameObject* over, bool click) {
    PointerEventData& e = p.data;
    GameObject* pressed = e.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Press and release are compared by click handler, not by the graphic hit. Pressing a button's
    // label and releasing over its icon is still a click, as both lead to the same button.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    if (click && pressed && pressed == clickHandler && e.eligibleForClick) {
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    } else if (click && e.dragging && over) {
        ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(e); });
    }
    // Comes after the drop, and the targets are cleared only afterwards, so both handlers can
    // still read pointerDrag from the event.
    if (e.dragging) Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
    e.pointerDrag.Reset();
    e.dragging = false;
    p.pressed = false;
}

void CancelPointer(int pointerId) {
    auto& pointers = Events().pointers;
    const auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    // With no object below and click false, the pressed object gets its up and a running drag its
    // end, but neither a click nor a drop is sent.
    if (it->second.pressed) ReleasePress(it->second, nullptr, false);
    HandleEnterExit(it->second, nullptr);
    pointers.erase(pointerId);
}

void ProcessDrag(Pointer& p) {
    PointerEventData& e = p.data;
    GameObject* drag = e.pointerDrag.Get();
    if (!drag) return;
    const float threshold = Events().dragThreshold;
    // Squared lengths avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and starts
    // the drag; (6, 7) gives 85 and does not. The distance is measured from the press, so slow
    // movement adds up.
    if (!e.dragging && (!e.useDragThreshold || (e.pressPosition - e.position).sqrMagnitude() >= threshold * threshold)) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    if (!e.dragging) return;
    // When one object takes both press and drag, this is skipped and it stays eligible for a click
    // on release.
    if (GameObject* pressed = e.pointerPress.Get(); pressed && pressed != e.pointerDrag.Get()) {
        // The drag takes over: the pressed control is released without a click.
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress.Reset();
        e.rawPointerPress.Reset();
    }
    // Also sent by the move that began the drag. The target is read from the event again because
    // OnBeginDrag receives it by reference and may have changed it.
    Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

}  // namespace

// Drops pointers, blocks and selection without calling handlers, and puts the drag threshold back
// to 10.
void detail::ResetEventSystem() { Events() = EventState{}; }

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
    std::vector<Candidate> candidates;
    const auto canvases = Canvas::AllCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas& c = *canvases[i];
        // Canvases sorted by another one are skipped here, since CollectHits reaches them while
        // walking that canvas.
        if (&c.SortingCanvas() != &c) continue;
        Canvas& root = c.RootCanvas();
        if (root.GetRenderMode() == RenderMode::WorldSpace || !root.RaycastsEnabled()) continue;
        // A nested canvas that sorts itself takes hits only with an enabled GraphicRaycaster of
        // its own; a root canvas has been checked through RaycastsEnabled.
        if (&root != &c) {
            const GraphicRaycaster* raycaster = c.GetGameObject().GetComponent<GraphicRaycaster>();
            if (!raycaster || !raycaster->Enabled()) continue;
        }
        int depth = 0;
        CollectHits(c.GetGameObject(), c, screenPoint, depth, static_cast<int>(i), candidates);
    }
    // Keys apply in turn: overlay first, nearer plane for the rest, higher sorting order, later
    // canvas, greater depth. An overlay canvas of order 0 thus beats a camera canvas of order 5.
    // Depth restarts at 0 per canvas, so it is compared only once the canvas index is equal.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.modeRank != b.modeRank) return a.modeRank > b.modeRank;
        if (a.modeRank == 0 && a.planeDistance != b.planeDistance) return a.planeDistance < b.planeDistance;
        if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.hit.depth > b.hit.depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(candidates.size());
    for (const Candidate& c : candidates) out.push_back(c.hit);
    return out;
}

// Reads the hover left by the last event and makes no new hit test; an id without an entry gives
// false.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const auto& pointers = Events().pointers;
    const auto it = pointers.find(pointerId);
    return it != pointers.end() && static_cast<bool>(it->second.data.pointerEnter);
}

void EventSystem::PointerDown(const Vector2& screenPoint, int pointerId, PointerButton button) {
    if (IsInputBlocked()) return;
    EventState& s = Events();
    // A second press without a release first finishes the old one. That may erase a finger's
    // entry, which is why the pointer is looked up again below.
    if (s.pointers[pointerId].pressed) PointerUp(screenPoint, pointerId);
    Pointer& p = s.pointers[pointerId];
    PointerEventData& e = p.data;
    e.pointerId = pointerId;
    e.button = button;
    e.delta = Vector2::zero;
    e.position = screenPoint;
    e.pressPosition = screenPoint;
    e.used = false;
    e.dragging = false;
    e.useDragThreshold = true;
    e.eligibleForClick = true;
    RaycastResult hit;
    GameObject* over = TopHit(screenPoint, hit);
    e.pointerCurrentRaycast = hit;
    e.pointerPressRaycast = hit;
    HandleEnterExit(p, over);

    // A press elsewhere drops the selection; a selectable under the pointer selects itself.
    if (GetEventHandler<ISelectHandler>(over) != s.selected.Get()) SetSelected(nullptr);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // Without a down handler the click handler becomes the press target, so an object that only
    // handles clicks still works. A down handler on a child of the click handler keeps the press,
    // and the release then sends no click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    const double now = Time::RealtimeSinceStartup();
    // For the mouse, completed clicks on one object pressed at 1.0 s and 1.2 s count 1 and 2; a
    // next press at 1.6 s is 0.4 s later and starts again at 1.
    if (pressed && s.lastClickTarget.Get() == pressed && now - s.lastClickTime < kMultiClickSeconds)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = Ref<GameObject>(pressed);
    e.rawPointerPress = Ref<GameObject>(over);
    e.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(over));
    // Runs before any movement, so the drag target can clear useDragThreshold, which each press
    // sets back to true, and have the drag begin on the first move.
    Execute<IInitializePotentialDragHandler>(e.pointerDrag.Get(),
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    p.pressed = true;
}

void EventSystem::PointerMove(const Vector2& screenPoint, int pointerId) {
    if (IsInputBlocked()) {
        // A block that began during a press or hover ends it here, instead of leaving the control
        // pressed.
        CancelPointer(pointerId);
        return;
    }
    Pointer& p = Events().pointers[pointerId];
    PointerEventData& e = p.data;
    e.pointerId = pointerId;
    e.delta = screenPoint - e.position;
    e.position = screenPoint;
    RaycastResult hit;
    GameObject* over = TopHit(screenPoint, hit);
    e.pointerCurrentRaycast = hit;
    HandleEnterExit(p, over);
    if (p.pressed) ProcessDrag(p);
}

void EventSystem::PointerUp(const Vector2& screenPoint, int pointerId) {
    EventState& s = Events();
    const auto it = s.pointers.find(pointerId);
    if (it == s.pointers.end() || !it->second.pressed) return;
    Pointer& p = it->second;
    PointerEventData& e = p.data;
    e.delta = screenPoint - e.position;
    e.position = screenPoint;
    const bool blocked = IsInputBlocked();
    RaycastResult hit;
    GameObject* over = blocked ? nullptr : TopHit(screenPoint, hit);
    e.pointerCurrentRaycast = hit;
    GameObject* pressed = e.pointerPress.Get();
    // Decided before ReleasePress, which clears the press target and the eligibility this test
    // needs.
    const bool clicks = !blocked && pressed && pressed == GetEventHandler<IPointerClickHandler>(over) && e.eligibleForClick;
    ReleasePress(p, over, !blocked);
    if (clicks) {
        s.lastClickTarget = Ref<GameObject>(pressed);
        s.lastClickTime = e.clickTime;
    }
    // The record is erased here, so p and e must not be used after this branch. The mouse keeps
    // its entry and only updates its hover.
    if (pointerId >= 0 || blocked) {
        // A lifted finger leaves whatever it was over.
        HandleEnterExit(p, nullptr);
        s.pointers.erase(pointerId);
    } else {
        HandleEnterExit(p, over);
    }
}

void EventSystem::Click(const Vector2& screenPoint, int pointerId) {
    PointerDown(screenPoint, pointerId);
    PointerUp(screenPoint, pointerId);
}

void EventSystem::Click(GameObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        Log::Warning("[EventSystem] {0} has no rectangle to click", object.Name());
        return;
    }
    Click(RectTransformUtility::ScreenCenter(*rect));
}

void EventSystem::Drag(const Vector2& from, const Vector2& to, int steps, int pointerId) {
    // At least one move is made. From (0, 0) to (100, 0) in 4 steps, the moves land at x = 25, 50,
    // 75 and 100, so the first already passes the default threshold.
    steps = std::max(1, steps);
    PointerDown(from, pointerId);
    for (int i = 1; i <= steps; ++i) PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), pointerId);
    PointerUp(to, pointerId);
}

void EventSystem::Scroll(const Vector2& screenPoint, const Vector2& delta) {
    if (IsInputBlocked()) return;
    Pointer& p = Events().pointers[-1];
    PointerEventData& e = p.data;
    e.position = screenPoint;
    e.scrollDelta = delta;
    RaycastResult hit;
    GameObject* over = TopHit(screenPoint, hit);
    e.pointerCurrentRaycast = hit;
    HandleEnterExit(p, over);
    ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(e); });
    // The mouse record is reused by later events, which must not carry this wheel movement.
    e.scrollDelta = Vector2::zero;
}

void EventSystem::CancelPointers() {
    // Ids are copied first because CancelPointer erases entries from the map being walked.
    std::vector<int> ids;
    for (const auto& [id, p] : Events().pointers) ids.push_back(id);
    for (int id : ids) CancelPointer(id);
}

float EventSystem::DragThreshold() { return Events().dragThreshold; }
// Negative values become 0, with which the first move of a press starts a drag.
void EventSystem::SetDragThreshold(float pixels) { Events().dragThreshold = std::max(0.0f, pixels); }

GameObject* EventSystem::CurrentSelected() { return Events().selected.Get(); }

void EventSystem::SetSelected(GameObject* object) {
    EventState& s = Events();
    if (s.selecting) {
        Log::Error("[EventSystem] Selection changed while a selection change was running");
        return;
    }
    if (s.selected.Get() == object) return;
    s.selecting = true;
    GameObject* old = s.selected.Get();
    // CurrentSelected still returns the old object during OnDeselect and already returns the new
    // one during OnSelect.
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    s.selected = Ref<GameObject>(object);
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    s.selecting = false;
}

// Goes to the selected object alone; unlike pointer events it does not climb to a parent. With no
// selection nothing happens.
void EventSystem::Submit() {
    if (!IsInputBlocked()) Execute<ISubmitHandler>(CurrentSelected(), [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::Cancel() {
    if (!IsInputBlocked()) Execute<ICancelHandler>(CurrentSelected(), [](ICancelHandler& h) { h.OnCancel(); });
}

InputBlockId EventSystem::Block() {
    EventState& s = Events();
    const InputBlockId id = s.nextBlock++;
    s.blocks.insert(id);
    // The id is inserted first, so handlers called by the cancel already see input as blocked.
    // Further blocks find no pointers to cancel, as presses are refused meanwhile.
    if (s.blocks.size() == 1) CancelPointers();
    return id;
}

bool EventSystem::Release(InputBlockId id) { return Events().blocks.erase(id) > 0; }

int EventSystem::BlockCount() { return static_cast<int>(Events().blocks.size()); }

bool EventSystem::IsInputBlocked() {
    if (!Events().blocks.empty()) return true;
    const auto systems = detail::Ui().eventSystems.Live();
    // none_of is true for an empty list, so without this line a scene with no EventSystem
    // component would count as blocked.
    if (systems.empty()) return false;
    return std::none_of(systems.begin(), systems.end(), [](EventSystem* e) { return e->IsActiveAndEnabled(); });
}

// Prefers the first enabled component and falls back to the first listed one, so a disabled
// component can be returned.
EventSystem* EventSystem::Current() {
    EventSystem* first = nullptr;
    for (EventSystem* e : detail::Ui().eventSystems.Live()) {
        if (e->IsActiveAndEnabled()) return e;
        if (!first) first = e;
    }
    return first;
}

void EventSystem::OnEnable() { detail::Ui().eventSystems.Add(*this); }

void EventSystem::OnDisable() {
    // Still listed while disabled: a disabled event system switches UI input off.
    CancelPointers();
}

void EventSystem::Update() {
    // With several enabled components only the current one feeds the pipeline; otherwise each key
    // or press would be handled twice.
    if (Current() != this || IsInputBlocked()) return;
    bool used = false;
    // OnUpdateSelected stands before the ||, so each handler is called even after one has reported
    // the keys as used.
    if (GameObject* selected = CurrentSelected())
        Execute<IUpdateSelectedHandler>(selected, [&](IUpdateSelectedHandler& h) { used = h.OnUpdateSelected() || used; });
    if (!used) {
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) Submit();
        if (Input::GetKeyDown(KeyCode::Escape)) Cancel();
    }
    if (Input::MousePresent()) {
        const Vector2 pos(Input::MousePosition().x, Input::MousePosition().y);
        // PointerDown updates the position itself, so a move is sent only in frames without a
        // press, and only when the mouse has moved.
        if (Input::GetMouseButtonDown(0))
            PointerDown(pos, -1);
        else if (!(pos == Events().pointers[-1].data.position))
            PointerMove(pos, -1);
        // Tested apart from the press, so a button pressed and released within one frame still
        // makes a full click.
        if (Input::GetMouseButtonUp(0)) PointerUp(pos, -1);
        if (!(Input::MouseScrollDelta() == Vector2::zero)) Scroll(pos, Input::MouseScrollDelta());
    }
    for (const Touch& t : Input::Touches()) {
        switch (t.phase) {
            case TouchPhase::Began: PointerDown(t.position, t.fingerId); break;
            case TouchPhase::Moved: PointerMove(t.position, t.fingerId); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: PointerUp(t.position, t.fingerId); break;
            // The system took the touch away, so the press ends without a click or drop.
            case TouchPhase::Canceled: CancelPointer(t.fingerId); break;
        }
    }
}

}  // namespace Engine
