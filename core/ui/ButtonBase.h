#pragma once
// Buttons that shrink while pressed and report their enabled state, and the styled variant.
#include <map>
#include <optional>

#include "core/base/ListenerKey.h"
#include "engine/math/Math.h"
#include "engine/time/Routine.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Vexor::Lib::UI {

/// A button whose `tfScale` shrinks to `clickScale` over 0.1 s while pressed and snaps back when released.
class ButtonBase : public Engine::Button {
public:
    /// Duration of the shrink (s).
    static constexpr float ZoomOutTime = 0.1f;

    float clickScale = 0.95f;
    Engine::Ref<Engine::GameObject> tfScale;

    /// Adds `action` under `key` once: with `resetAll` every listener goes first, else only the one of that key.
    void AddListener(const Vexor::Lib::Common::ListenerKey& key, std::function<void()> action, bool resetAll);
    /// Forgets that a click went through.
    void ResetInvokeState() { invoked = false; }
    /// Whether a click went through since the button was last enabled or reset.
    bool Invoked() const { return invoked; }
    /// Told the button's state after every visual transition (true for every state but disabled).
    virtual void SetState(bool enable) {}
    /// Run after a click went through.
    virtual void InvokeOnClick() {}

    void OnEnable() override;
    void Start() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;

protected:
    void DoStateTransition(Engine::SelectionState state, bool instant) override;

private:
    Engine::Routine Shrink();

    Engine::Vector3 originScale = Engine::Vector3::one;
    bool invoked = false;
    bool pointerDown = false;
    Engine::RoutineHandle IStartClick;
    std::vector<std::pair<Vexor::Lib::Common::ListenerKey, Engine::ListenerId>> keyed;
};

/// A button that shows its disabled state by a colour, a mask, a material or a picture.
class ButtonExplorer : public ButtonBase {
public:
    enum class DisableType { NONE = 0, COLOR = 1, MASK = 2, MATERIAL = 3, SPRITE = 4 };

    Engine::Ref<Engine::Image> mainBg;
    bool clickSoundEnable = false;
    /// Name of the click clip (authored; not played by the button itself).
    std::string clickSoundEffect;
    DisableType disableType = DisableType::NONE;
    Engine::Ref<Engine::GameObject> disableMask;
    Engine::Color enableColor = Engine::Color::white;
    Engine::Color disableColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Material enableMat;
    Engine::Material disableMat;
    std::optional<Engine::Sprite> enableSprite;
    std::optional<Engine::Sprite> disableSprite;

    /// Sets the background's colour.
    void SetColor(const Engine::Color& color);
    void SetState(bool enable) override;
    void InvokeOnClick() override {}
};

}  // namespace Vexor::Lib::UI
