#pragma once
// The older screen registry: screens kept in one static table by a fixed integer id, shown and
// hidden by that id. It holds no stack, only the screen shown last and the screen hidden last.
#include <functional>
#include <utility>
#include <vector>

#include "core/ui/GUIID.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Button.h"

namespace Vexor::Utilities {

/// Optional data for a screen's show and hide; every caller passes none.
class GUIContext {};

/// Base of a screen registered by id.
class GUIControl : public Engine::Component {
public:
    /// The screen's id.
    virtual int GuiID() const = 0;
    /// A screen that answers true is spared by HideAllGUI.
    virtual bool NeverHide() const { return false; }
    /// One-time set-up, run by GUIManager::Init.
    virtual void Init() {}
    /// Activates the screen's object.
    virtual void OnShow(GUIContext* context);
    /// Deactivates the screen's object.
    virtual void OnHide(GUIContext* context);
    /// The screen itself.
    virtual GUIControl* OnGetGUI() { return this; }
    /// Whether the screen's object is active in the hierarchy.
    virtual bool IsGUIActive() const;
    /// GUIManager::HideGUI of this screen's id.
    virtual void Hide();
    /// Replaces every click listener of the button by one that runs `action`.
    static void AddFunctionForButton(Engine::Button& button, std::function<void()> action);

    void OnDestroy() override;
};

/// The static table of screens by id; the first screen registered under an id keeps it.
class GUIManager {
public:
    /// Empties the table, registers every screen of the active scene, then runs each one's Init.
    static void Init();
    /// Registers every GUIControl under the active scene's roots, inactive ones included.
    static void RegisterAllGUI();
    /// Ignored for none or an id already taken.
    static void Register(GUIControl* control);
    /// Removes the entry of the control's id, whichever screen holds it.
    static void UnRegister(GUIControl* control);
    static void CleanGUIManager();
    /// Shows the screen of the id (it becomes the top); logs an error for an unregistered id.
    static void ShowGUI(int nameGUI, GUIContext* context = nullptr);
    template <typename T>
    static T* ShowGUI(int nameGUI, GUIContext* context = nullptr) {
        ShowGUI(nameGUI, context);
        return GetGUI<T>(nameGUI);
    }
    /// Hides the screen of the id when its own object is active; logs an error for an unregistered id.
    static void HideGUI(int nameGUI, GUIContext* context = nullptr);
    /// Hides every active screen that may be hidden.
    static void HideAllGUI();
    static bool HaveGUIActiveAtScene();
    /// The screen's IsGUIActive; an unregistered id logs an error and answers false.
    static bool IsGUIActive(int nameGUI);
    /// The screen's OnGetGUI, or nullptr.
    static GUIControl* GetGUI(int nameGUI);
    template <typename T>
    static T* GetGUI(int nameGUI) {
        return dynamic_cast<T*>(GetGUI(nameGUI));
    }
    static bool IsContainsKey(int nameGUI);
    /// The screen shown last and the screen hidden last through the registry.
    static GUIControl* TopGUI();
    static GUIControl* PreviousGUI();
};

}  // namespace Vexor::Utilities
