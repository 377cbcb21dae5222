/*
 * Empties containers of child objects and types text into a label with a tween.
 */
#include "core/ui/ExtentionMethod.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

void ExtentionMethod::DeleteAllChild(Engine::GameObject& obj, const Engine::GameObject* exclusive) {
    // A null `exclusive` gives a list holding only null, which equals no child, so all children
    // go.
    DeleteAllChild(obj, std::vector<Engine::GameObject*>{const_cast<Engine::GameObject*>(exclusive)});
}

void ExtentionMethod::DeleteAllChild(Engine::GameObject& obj, const std::vector<Engine::GameObject*>& exclusive) {
    std::vector<Engine::GameObject*> children;
    // The children are collected first, so the deletion loop does not depend on indexes into a
    // changing hierarchy.
    for (int i = 0; i < obj.ChildCount(); ++i) children.push_back(&obj.Child(i));
    for (Engine::GameObject* child : children)
        if (std::find(exclusive.begin(), exclusive.end(), child) == exclusive.end()) Engine::Destroy(*child);
}

Engine::Tween ExtentionMethod::DOAnimText(Engine::Text& target, std::string text, float duration) {
    const Engine::Ref<Engine::Text> label(target);
    target.SetText("");
    // Getter and setter hold a Ref: a label destroyed during the tween reads as empty and is no
    // longer written.
    return Engine::Tweens::ToText([label] { return label ? label->GetText() : std::string(); },
                                  [label](std::string shown) {
                                      if (label) label->SetText(std::move(shown));
                                  },
                                  std::move(text), duration)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(true);
}
