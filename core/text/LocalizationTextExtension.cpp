/*
 * Attaches a LocalizationText to a label's object; a second call on the same label swaps the key
 * of the existing one.
 */
#include "core/text/LocalizationTextExtension.h"

#include "core/text/LocalizationComponent.h"

namespace Vexor::Utilities {

void LocalizationTextExtension::AddLocalizationComponent(Engine::Text& textObject, std::string keyTranslate) {
    LocalizationText& component = textObject.GetGameObject().GetOrAddComponent<LocalizationText>();
    component.SetKey(std::move(keyTranslate));
}

}  // namespace Vexor::Utilities
