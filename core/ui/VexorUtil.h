#pragma once
// Number, size, name and time texts, enumeration conversions and the clipboard.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/EnumNames.h"
#include "engine/ui/Assets.h"

namespace Vexor::Utilities {

/// Static helpers of the utilities library.
class VexorUtil {
public:
    /// The member with that number (any number converts).
    template <typename T>
    static T IntToEnum(int value) {
        return static_cast<T>(value);
    }
    template <typename T>
    static T ToEnum(int value) {
        return static_cast<T>(value);
    }
    /// The member named exactly `text`; nullopt when no member has that name.
    template <typename T>
    static std::optional<T> StringToEnum(std::string_view text) {
        return EnumFromName<T>(text);
    }
    template <typename T>
    static std::optional<T> ToEnum(std::string_view text) {
        return EnumFromName<T>(text);
    }

    /// Puts the text on the system clipboard.
    static void CopyToClipboard(const std::string& s);
    /// The text on the system clipboard.
    static const std::string& ClipboardText();

    /// A sprite covering the whole texture, pivot at the centre, 100 pixels per unit.
    static Engine::Sprite CreateSprite(std::shared_ptr<Engine::Texture> texture) { return Engine::Sprite::FromTexture(std::move(texture)); }
    /// The texture as the platform's UI can show it: the texture itself.
    static std::shared_ptr<Engine::Texture> ToTexture2D(std::shared_ptr<Engine::Texture> texture) { return texture; }

    /// "n2" in en-US: comma groups, a point and two decimals (1234.567 gives "1,234.57").
    static std::string Decimal2Digit(double value);
    /// "n0" in en-US: comma groups, no decimals.
    static std::string LongNumberFormater(std::int64_t value);
    static std::string Format(std::int64_t value) { return LongNumberFormater(value); }
    static std::string Format(double value) { return Decimal2Digit(value); }
    static std::string Format(float value) { return Decimal2Digit(static_cast<double>(value)); }
    /// value × 100 with `decimalCount` decimals in the current culture's percent form.
    static std::string FormatPercent(double value, int decimalCount);
    /// Bytes in megabytes of 1024 × 1024 bytes, computed in single precision.
    static double ConvertBytesToMegabytes(std::int64_t bytes);
    /// A value longer than characterLimit − length of replaceCharacter is cut to that many
    /// 16-bit units and ends with replaceCharacter; a shorter one is returned as it is.
    static std::string LimitName(std::string_view value, int characterLimit, std::string_view replaceCharacter);
    static std::string Format(std::string_view value, int characterLimit, std::string_view replaceCharacter) {
        return LimitName(value, characterLimit, replaceCharacter);
    }
    /// The hours, minutes and seconds of the span as "hh:mm:ss"; whole days are not shown.
    static std::string ToTimeString(double milliseconds);
};

}  // namespace Vexor::Utilities
