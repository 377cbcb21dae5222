#include "core/ui/ExtentionMethod.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/base/TextUnits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

void ExtentionMethod::DeleteAllChild(Engine::GameObject& obj, const Engine::GameObject* exclusive) {
    DeleteAllChild(obj, std::vector<Engine::GameObject*>{const_cast<Engine::GameObject*>(exclusive)});
}

void ExtentionMethod::DeleteAllChild(Engine::GameObject& obj, const std::vector<Engine::GameObject*>& exclusive) {
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < obj.ChildCount(); ++i) children.push_back(&obj.Child(i));
    for (Engine::GameObject* child : children)
        if (std::find(exclusive.begin(), exclusive.end(), child) == exclusive.end()) Engine::Destroy(*child);
}

Engine::Tween ExtentionMethod::DOAnimText(Engine::Text& target, std::string text, float duration) {
    const Engine::Ref<Engine::Text> label(target);
    const std::size_t units = Vexor::Lib::TextUnits::Length(text);
    auto shown = std::make_shared<const std::string>(std::move(text));
    Engine::Tween tween = Engine::Tweens::DelayedCall(
        duration,
        [label, shown] {
            if (label) label->SetText(*shown);
        },
        true);
    tween.OnUpdate([label, shown, units, duration, tween] {
        if (!label || duration <= 0.0f) return;
        const double part = std::floor(static_cast<double>(tween.Elapsed()) / duration * static_cast<double>(units));
        label->SetText(Vexor::Lib::TextUnits::Prefix(*shown, static_cast<std::size_t>(std::clamp(part, 0.0, static_cast<double>(units)))));
    });
    return tween;
}
