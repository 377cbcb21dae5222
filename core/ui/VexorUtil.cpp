#include "core/ui/VexorUtil.h"

#include <algorithm>
#include <cmath>

#include "core/base/Culture.h"
#include "core/base/NumberText.h"
#include "core/base/TextUnits.h"
#include "engine/platform/Format.h"
#include "engine/platform/TimeSpan.h"

namespace Vexor::Utilities {
namespace {
std::string& Clipboard() {
    static std::string text;
    return text;
}
}  // namespace

// Headless builds have no system clipboard: the text is kept for the process.
void VexorUtil::CopyToClipboard(const std::string& s) { Clipboard() = s; }
const std::string& VexorUtil::ClipboardText() { return Clipboard(); }

std::string VexorUtil::Decimal2Digit(double value) { return Lib::NumberText::Fixed(value, 2, 0, Lib::Culture::EnUS()); }

std::string VexorUtil::LongNumberFormater(std::int64_t value) { return Lib::NumberText::Grouped(value, Lib::Culture::EnUS()); }

std::string VexorUtil::FormatPercent(double value, int decimalCount) {
    const Lib::Culture& culture = Lib::Culture::Current();
    return Engine::Format(culture.percentPattern, Lib::NumberText::Fixed(value, decimalCount, 2, culture));
}

double VexorUtil::ConvertBytesToMegabytes(std::int64_t bytes) {
    return static_cast<double>(static_cast<float>(bytes) * (1.0f / 1024.0f) * (1.0f / 1024.0f));
}

std::string VexorUtil::LimitName(std::string_view value, int characterLimit, std::string_view replaceCharacter) {
    // A limit below the replacement's length keeps no characters of the value.
    const auto keep = static_cast<std::size_t>(std::max<std::int64_t>(
        0, static_cast<std::int64_t>(characterLimit) - static_cast<std::int64_t>(Lib::TextUnits::Length(replaceCharacter))));
    if (Lib::TextUnits::Length(value) <= keep) return std::string(value);
    return Lib::TextUnits::Prefix(value, keep) + std::string(replaceCharacter);
}

std::string VexorUtil::ToTimeString(double milliseconds) {
    if (!std::isfinite(milliseconds)) milliseconds = 0.0;
    const Engine::TimeSpan span = Engine::TimeSpan::FromMilliseconds(milliseconds);
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", std::abs(span.Hours()), std::abs(span.Minutes()), std::abs(span.Seconds()));
}

}  // namespace Vexor::Utilities
