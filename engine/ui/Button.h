#pragma once
// Buttons.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// A control that runs its click listeners when clicked with the left button (or submitted)
/// while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Listeners of clicks.
    Event<>& OnClick() { return onClick; }
    /// Clicks it as the pointer would, when it is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

private:
    Event<> onClick;
};

}  // namespace Engine
