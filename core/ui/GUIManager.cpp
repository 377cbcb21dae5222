/*
 * Keeps the screens of a scene in one static table and shows or hides them by id. Init rebuilds
 * the table from the scene and then sets each screen up; ShowGUI and HideGUI look an id up, record
 * the screen as top or previous, and call its OnShow or OnHide. A destroyed screen takes its id
 * out of the table through OnDestroy.
 */
#include "core/ui/GUIManager.h"

#include <algorithm>
#include <string>

#include "core/base/EnumNames.h"
#include "core/base/SceneObjectUtils.h"
#include "engine/platform/Log.h"

namespace Vexor::Utilities {

namespace {
struct Table {
    // In registration order, as the screens' Init runs in that order.
    std::vector<std::pair<int, Engine::Ref<GUIControl>>> controls;
    Engine::Ref<GUIControl> topGUI;
    Engine::Ref<GUIControl> previousGUI;
};

// The table is built on first use, so it does not depend on the initialisation order of other
// statics.
Table& State() {
    static Table table;
    return table;
}

// Null means either that the id is unknown or that its screen no longer exists; Has tells the two
// apart.
GUIControl* Find(int id) {
    for (const auto& [key, control] : State().controls)
        if (key == id) return control.Get();
    return nullptr;
}

bool Has(int id) {
    const auto& c = State().controls;
    return std::any_of(c.begin(), c.end(), [id](const auto& e) { return e.first == id; });
}

void NotRegistered(int id) { Engine::Log::Error("GUI {0} doesn't registered", id); }
}  // namespace

void GUIControl::OnShow(GUIContext*) { GetGameObject().SetActive(true); }

// An object already being destroyed is left alone, as its active state no longer matters.
void GUIControl::OnHide(GUIContext*) {
    if (!GetGameObject().IsDestroying()) GetGameObject().SetActive(false);
}

bool GUIControl::IsGUIActive() const { return GetGameObject().ActiveInHierarchy(); }

void GUIControl::Hide() { GUIManager::HideGUI(GuiID(), nullptr); }

void GUIControl::AddFunctionForButton(Engine::Button& button, std::function<void()> action) {
    button.OnClick().RemoveAllListeners();
    button.OnClick().AddListener([action = std::move(action)] {
        if (action) action();
    });
}

void GUIControl::OnDestroy() { GUIManager::UnRegister(this); }

void GUIManager::Init() {
    CleanGUIManager();
    RegisterAllGUI();
    // Loops over a copy, because an Init may register or unregister screens and so invalidate
    // iterators into the live table.
    const auto controls = State().controls;
    for (const auto& entry : controls)
        if (GUIControl* c = entry.second.Get()) c->Init();
}

void GUIManager::RegisterAllGUI() {
    for (GUIControl* control : SceneObjectUtils::FindObjectsOfTypeAll<GUIControl>()) Register(control);
}

void GUIManager::Register(GUIControl* control) {
    if (!control || Has(control->GuiID())) return;
    State().controls.emplace_back(control->GuiID(), Engine::Ref<GUIControl>(control));
}

void GUIManager::UnRegister(GUIControl* control) {
    if (!control) return;
    std::erase_if(State().controls, [id = control->GuiID()](const auto& e) { return e.first == id; });
}

// Only the entries go; the top and previous screens stay recorded.
void GUIManager::CleanGUIManager() { State().controls.clear(); }

void GUIManager::ShowGUI(int nameGUI, GUIContext* context) {
    if (!Has(nameGUI)) return NotRegistered(nameGUI);
    GUIControl* control = Find(nameGUI);
    if (!control) return;
    // Recorded before OnShow: if screen 5 shows screen 7 from its OnShow, the top ends as 7, the
    // one shown last.
    State().topGUI = Engine::Ref<GUIControl>(control);
    control->OnShow(context);
}

void GUIManager::HideGUI(int nameGUI, GUIContext* context) {
    if (!Has(nameGUI)) return NotRegistered(nameGUI);
    GUIControl* control = Find(nameGUI);
    // Tests the object's own flag, not the hierarchy: a screen under an inactive parent is still
    // hidden, so it does not reappear with the parent. One already inactive leaves PreviousGUI
    // unchanged.
    if (!control || !control->GetGameObject().ActiveSelf()) return;
    State().previousGUI = Engine::Ref<GUIControl>(control);
    control->OnHide(context);
}

void GUIManager::HideAllGUI() {
    const auto controls = State().controls;
    // Calls OnHide directly, so PreviousGUI keeps its value unless a screen's own OnHide goes
    // through HideGUI.
    for (const auto& entry : controls)
        if (GUIControl* c = entry.second.Get(); c && c->IsGUIActive() && !c->NeverHide()) c->OnHide(nullptr);
}

bool GUIManager::HaveGUIActiveAtScene() {
    const auto& c = State().controls;
    return std::any_of(c.begin(), c.end(), [](const auto& e) { return e.second && e.second->IsGUIActive(); });
}

bool GUIManager::IsGUIActive(int nameGUI) {
    GUIControl* control = Find(nameGUI);
    if (!control) {
        // An id without a name in GUIID is logged as its number.
        const std::string_view name = EnumName(static_cast<GUIID>(nameGUI));
        Engine::Log::Error("{0}is not available", name.empty() ? std::to_string(nameGUI) : std::string(name));
        return false;
    }
    return control->IsGUIActive();
}

GUIControl* GUIManager::GetGUI(int nameGUI) {
    GUIControl* control = Find(nameGUI);
    return control ? control->OnGetGUI() : nullptr;
}

bool GUIManager::IsContainsKey(int nameGUI) { return Has(nameGUI); }

GUIControl* GUIManager::TopGUI() { return State().topGUI.Get(); }

GUIControl* GUIManager::PreviousGUI() { return State().previousGUI.Get(); }

}  // namespace Vexor::Utilities
