/*
 * Builds popup object trees in code and registers three of them as templates by name. Each
 * template function adds its popup component to the root, lets BuildBase create the shared
 * backdrop, box, texts, close controls and animations, then adds its own controls to the box. The
 * parts are handed over by storing references in the popup's fields, so the component has to exist
 * before BuildBase runs. Frames can be made from these names once RegisterCommonPopupTemplates has
 * been called.
 */
#include "core/ui/PopupTemplates.h"

#include "core/ui/CommandPopup.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/TwynSteps.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace Vexor::Lib::UI {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Closing takes a quarter less time than opening.
constexpr float kShowSeconds = 0.2f;
constexpr float kHideSeconds = 0.15f;

Engine::RectTransform& Place(GameObject& object, Vector2 pos, Vector2 size) {
    auto& rect = object.GetOrAddComponent<Engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return rect;
}

// With anchors at opposite corners of the parent and no extra size, the rectangle matches the
// parent and follows it when it is resized.
void Stretch(GameObject& object) {
    auto& rect = object.GetOrAddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

// A group on a child of the root: the root's alpha and the box's scale, from one pair of values to another.
TwynAnimation& AddGroup(GameObject& root, GameObject& box, const char* name, float alphaFrom, float alphaTo, float scaleFrom, float scaleTo,
                        float seconds, Engine::Ease ease) {
    GameObject& holder = root.CreateChild(name);
    auto& group = holder.AddComponent<TwynAnimation>();
    auto& fade = holder.AddComponent<TwynFade>();
    // The root must already have its CanvasGroup here; BuildBase adds it before it calls AddGroup.
    fade.SetTarget(root.GetComponent<Engine::CanvasGroup>());
    fade.from = alphaFrom;
    fade.to = alphaTo;
    fade.duration = seconds;
    // Both steps ignore the time scale, so a popup still opens and closes while game time is
    // stopped.
    fade.ignoreTimeScale = true;
    auto& scale = holder.AddComponent<TwynScale>();
    scale.SetTarget(&box);
    scale.from = Vector3::one * scaleFrom;
    scale.to = Vector3::one * scaleTo;
    scale.duration = seconds;
    // Only the scale step is given the ease; the fade keeps its default. Both last equally long,
    // so they end together.
    scale.ease = ease;
    scale.ignoreTimeScale = true;
    group.transitions = {Engine::Ref<TwynTransition>(fade), Engine::Ref<TwynTransition>(scale)};
    return group;
}
}  // namespace

GameObject& PopupBuilder::AddNode(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject& node = parent.CreateChild(name);
    Place(node, pos, size);
    return node;
}

Engine::Image& PopupBuilder::AddPicture(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    auto& image = AddNode(parent, name, pos, size).AddComponent<Engine::Image>();
    // Pictures and labels do not take taps, so a tap on them reaches the control they lie on.
    image.SetRaycastTarget(false);
    return image;
}

Engine::Image& PopupBuilder::AddFilledBar(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    Engine::Image& bar = AddPicture(parent, name, pos, size);
    bar.SetType(Engine::ImageType::Filled);
    bar.SetFillMethod(Engine::FillMethod::Horizontal);
    return bar;
}

Engine::Text& PopupBuilder::AddLabel(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject& object = parent.CreateChild(name);
    Place(object, pos, size);
    auto& label = object.AddComponent<Engine::Text>();
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

Engine::InputField& PopupBuilder::AddInput(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject& object = parent.CreateChild(name);
    Place(object, pos, size);
    // The image is the surface that receives the tap, since the label made below has its raycast
    // target off.
    object.AddComponent<Engine::Image>();
    auto& field = object.AddComponent<Engine::InputField>();
    field.SetTextComponent(&AddLabel(object, "Text", {0.0f, 0.0f}, size));
    return field;
}

Engine::Button& PopupBuilder::AddButton(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject& object = parent.CreateChild(name);
    Place(object, pos, size);
    object.AddComponent<Engine::Image>();
    auto& button = object.AddComponent<Engine::Button>();
    // ButtonLabel finds this child by its name, so the two strings must stay the same.
    AddLabel(object, "Label", {0.0f, 0.0f}, size);
    return button;
}

// Gives nullptr when the button has no child named "Label" or that child has no text.
Engine::Text* PopupBuilder::ButtonLabel(Engine::Button& button) {
    GameObject* label = button.GetGameObject().Find("Label");
    return label ? label->GetComponent<Engine::Text>() : nullptr;
}

Engine::Slider& PopupBuilder::AddProgressBar(GameObject& parent, Vector2 pos, Vector2 size) {
    GameObject& bar = parent.CreateChild("Progress");
    Place(bar, pos, size);
    bar.AddComponent<Engine::Image>();
    GameObject& fill = bar.CreateChild("Fill");
    auto& fillRect = fill.AddComponent<Engine::RectTransform>();
    // Both anchors start at x = 0 and span the full height, so the fill begins with no width until
    // the slider drives it.
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetSizeDelta({0.0f, 0.0f});
    fill.AddComponent<Engine::Image>().SetRaycastTarget(false);
    auto& slider = bar.AddComponent<Engine::Slider>();
    // The bar shows progress and cannot be dragged by the user.
    slider.SetInteractable(false);
    slider.SetFillRect(&fillRect);
    return slider;
}

GameObject& PopupBuilder::BuildBase(GameObject& root, BasePopup& popup, Vector2 boxSize) {
    Stretch(root);
    root.GetOrAddComponent<Engine::CanvasGroup>();

    // The backdrop is created before the box, so it lies beneath it: a tap beside the box reaches
    // this button, while the box covers the middle.
    GameObject& tap = root.CreateChild("CloseTap");
    Stretch(tap);
    tap.AddComponent<Engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    auto& tapButton = tap.AddComponent<Engine::Button>();
    tapButton.SetTransition(Engine::Transition::None);

    GameObject& box = root.CreateChild("Box");
    Place(box, {0.0f, 0.0f}, boxSize);
    box.AddComponent<Engine::Image>();
    // Offsets are measured from the box centre. For a 600 by 500 box, top is 250, the title sits
    // at y = 210 and is 480 wide, and the message is 540 by 300. The close button is centred at
    // (260, 210), which leaves 10 units to the right and top edges. A box needs to be wider than
    // 120 and higher than 200, or these sizes drop to zero or below.
    const float top = boxSize.y * 0.5f;
    popup.titleText = Engine::Ref<Engine::Text>(AddLabel(box, "Title", {0.0f, top - 40.0f}, {boxSize.x - 120.0f, 60.0f}));
    popup.messageText = Engine::Ref<Engine::Text>(AddLabel(box, "Message", {0.0f, 20.0f}, {boxSize.x - 60.0f, boxSize.y - 200.0f}));
    Engine::Button& close = AddButton(box, "CloseButton", {boxSize.x * 0.5f - 40.0f, top - 40.0f}, {60.0f, 60.0f});
    popup.closeButton = Engine::Ref<Engine::Button>(close);
    popup.closeText = Engine::Ref<Engine::Text>(AddLabel(box, "CloseText", {boxSize.x * 0.5f - 130.0f, top - 40.0f}, {100.0f, 40.0f}));
    popup.closeTap = Engine::Ref<Engine::Button>(tapButton);

    // OutBack carries the scale slightly past 1 before it settles. The hide group runs the same
    // values backwards, to alpha 0 and scale 0.8, and since each group has explicit start values,
    // reopening does not depend on where the last hide ended.
    popup.showAnimation =
        Engine::Ref<TwynAnimation>(AddGroup(root, box, "ShowAnimation", 0.0f, 1.0f, 0.8f, 1.0f, kShowSeconds, Engine::Ease::OutBack));
    popup.hideAnimation =
        Engine::Ref<TwynAnimation>(AddGroup(root, box, "HideAnimation", 1.0f, 0.0f, 1.0f, 0.8f, kHideSeconds, Engine::Ease::InQuad));
    return box;
}

void RegisterCommonPopupTemplates() {
    using Vexor::Drivora2::CommandPopup;
    using Vexor::Drivora2::ConfirmPopup;
    using Vexor::Drivora2::ConfirmPopupReward;

    Engine::Templates::Register("CommandPopup", [](GameObject& root) {
        auto& popup = root.AddComponent<CommandPopup>();
        GameObject& box = PopupBuilder::BuildBase(root, popup);
        GameObject& va = box.CreateChild("VA");
        Place(va, {-260.0f, 150.0f}, {80.0f, 80.0f});
        popup.imgVA = Engine::Ref<Engine::Image>(va.AddComponent<Engine::Image>());
        Engine::Button& confirm = PopupBuilder::AddButton(box, "Confirm", {0.0f, -140.0f});
        popup.btnConfirm = Engine::Ref<Engine::Button>(confirm);
        popup.txtConfirm = Engine::Ref<Engine::Text>(PopupBuilder::ButtonLabel(confirm));
    });

    // Shared by both confirm templates; the reference parameter accepts ConfirmPopupReward because
    // it derives from ConfirmPopup. The box is returned by address, as a deduced return type would
    // otherwise mean a copy of the object.
    const auto buildConfirm = [](GameObject& root, ConfirmPopup& popup) {
        GameObject& box = PopupBuilder::BuildBase(root, popup);
        Engine::Button& confirm = PopupBuilder::AddButton(box, "Confirm", {130.0f, -140.0f});
        Engine::Button& cancel = PopupBuilder::AddButton(box, "Cancel", {-130.0f, -140.0f});
        popup.btnConfirm = Engine::Ref<Engine::Button>(confirm);
        popup.txtConfirm = Engine::Ref<Engine::Text>(PopupBuilder::ButtonLabel(confirm));
        popup.btnCancel = Engine::Ref<Engine::Button>(cancel);
        popup.txtCancel = Engine::Ref<Engine::Text>(PopupBuilder::ButtonLabel(cancel));
        return &box;
    };
    // The builder is captured by value because the registered function may run after this one has
    // returned, when a reference to the local would dangle.
    Engine::Templates::Register("ConfirmPopup",
                                [buildConfirm](GameObject& root) { buildConfirm(root, root.AddComponent<ConfirmPopup>()); });
    Engine::Templates::Register("ConfirmPopupReward", [buildConfirm](GameObject& root) {
        auto& popup = root.AddComponent<ConfirmPopupReward>();
        GameObject* box = buildConfirm(root, popup);
        // The label covers y from -85 to -35, above the centre line of the two buttons at -140.
        popup.txtAmount = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(*box, "Amount", {0.0f, -60.0f}, {300.0f, 50.0f}));
    });
}

}  // namespace Vexor::Lib::UI
