#pragma once
// Rich-text markup of UI texts: <b>, <i>, <color=#RRGGBB[AA]|name> and <size=N>, each closed by
// its </tag>. Anything else between angle brackets, and tags that do not match, is plain text.
// Between <noparse> and </noparse> everything is plain text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/Utf8.h"

namespace Engine {

/// A stretch of visible text with one style.
struct RichRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    /// Colour from a colour tag; none means the label's own colour.
    std::optional<Color> color;
    /// Size from a size tag; none means the label's own size.
    std::optional<float> size;
};

/// Parsing and cutting of rich text.
class RichText {
public:
    /// The text as styled runs (tags removed). Unclosed tags run to the end.
    static std::vector<RichRun> Parse(std::string_view text);
    /// The visible text, tags removed.
    static std::string StripTags(std::string_view text);
    /// Number of visible code points.
    static int VisibleLength(std::string_view text);
    /// The first `visibleCount` visible code points with their tags, open tags closed at the cut:
    /// what a text that is typed out shows part way.
    static std::string Truncate(std::string_view text, int visibleCount);
    /// A colour tag value: "#RRGGBB", "#RRGGBBAA" or a name ("red", "white", "yellow", …).
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace Engine
