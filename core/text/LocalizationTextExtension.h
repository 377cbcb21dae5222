#pragma once
// Shorthands for localised texts.
#include <string>
#include <string_view>

#include "core/text/Localization.h"
#include "engine/ui/Text.h"

namespace Vexor::Utilities {

/// Static shorthands over Localization.
class LocalizationTextExtension {
public:
    /// The key's text, escapes resolved.
    static std::string Translate(std::string_view key) { return Localization::GetContentOfKey(key, true); }
    /// The key's text with its placeholders filled.
    static std::string Translate(std::string_view key, const Localization::Placeholders& translateDict) {
        return Localization::GetContentOfKey(key, translateDict);
    }
    /// Gives the label a LocalizationText (the one it has, or a new one) showing `keyTranslate` now.
    static void AddLocalizationComponent(Engine::Text& textObject, std::string keyTranslate);
};

}  // namespace Vexor::Utilities
