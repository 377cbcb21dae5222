#include "core/base/StringHelper.h"

#include "core/base/Culture.h"
#include "core/base/NumberText.h"

namespace {

struct ShortRange {
    std::int64_t upTo;  // last value of the range
    int power;          // the suffix divides by 10^power
    int decimals;       // at most this many decimals
    const char* suffix;
};

constexpr ShortRange kRanges[] = {
    {9'999, 3, 2, "K"},      {99'999, 3, 1, "K"},      {999'999, 3, 0, "K"},   {9'999'999, 6, 2, "M"},
    {99'999'999, 6, 1, "M"}, {999'999'999, 6, 0, "M"}, {INT64_MAX, 9, 2, "B"},
};

}  // namespace

std::string StringHelper::ToCurrencyFormat(std::int64_t value) {
    return Vexor::Lib::NumberText::Grouped(value, Vexor::Lib::Culture::Current());
}

std::string StringHelper::ToShortCurrencyFormat(int value) {
    if (value < 1000) return std::to_string(value);
    for (const ShortRange& r : kRanges) {
        if (value > r.upTo) continue;
        // The format rounds after lowering the value by half a unit of the last shown digit,
        // which comes to cutting the digits off.
        std::int64_t unit = 1, scale = 1;
        for (int i = 0; i < r.power - r.decimals; ++i) unit *= 10;
        for (int i = 0; i < r.decimals; ++i) scale *= 10;
        const std::int64_t kept = value / unit;
        std::string text = std::to_string(kept / scale);
        std::string fraction = std::to_string(kept % scale + scale).substr(1);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) text += Vexor::Lib::Culture::Current().decimalSeparator + fraction;
        return text + r.suffix;
    }
    return std::to_string(value);
}
