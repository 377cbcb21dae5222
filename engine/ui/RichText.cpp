/*
 * Splits marked-up text into tags and visible code points in one shared walk, from which the
 * styled runs, the plain text, the visible count and the typed-out cut are built. The walker keeps
 * a stack of open tags and updates it before it reports a tag, so a callback sees the style that
 * holds after that tag. Because these four results share the walk, they agree on what is markup
 * and what counts as one visible character.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace Engine {
namespace {

/// Bytes of the UTF-8 sequence at `i`: its full length when well formed, else 1 (a byte read as U+FFFD).
struct OpenTag {
    // Stored in lower case, so an opening and a closing tag match whatever case each was written
    // in.
    std::string name;
    std::optional<Color> color;
    std::optional<float> size;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one matching pair of quotes. The length is tested first because a lone quote is both
// front and back, and size() - 2 would wrap around.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    float size = 0.0f;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value must be a number, so 12px and 50% are refused; the negated comparison also
    // refuses NaN.
    if (ec != std::errc() || end != v.data() + v.size() || !(size > 0.0f)) return std::nullopt;
    return size;
}

/// Walks rich text: `visible(bytes)` for each visible code point, `tag(raw, opened or closed)` for each markup tag.
class Walker {
public:
    std::vector<OpenTag> stack;

    template <typename Visible, typename TagSeen>
    void Run(std::string_view text, Visible&& visible, TagSeen&& tag) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const std::size_t close = text.find('>', i + 1);
                // Brackets that form no tag cost only their '<': in "a < b <b>x" the first '<'
                // reaches as far as the '>' of <b>, fails and is shown as text, and the walk still
                // finds <b> later.
                if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
                    if (!tag(text.substr(i, close - i + 1))) return;
                    i = close + 1;
                    continue;
                }
            }
            const std::size_t len = Utf8::SequenceLength(text, i);
            if (!visible(text.substr(i, len))) return;
            i += len;
        }
    }

    bool Bold() const { return Has("b"); }
    bool Italic() const { return Has("i"); }
    // Searches from the innermost tag outwards, so a size tag inside a color tag does not hide the
    // colour.
    std::optional<Color> CurrentColor() const {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (it->color) return it->color;
        return std::nullopt;
    }
    std::optional<float> CurrentSize() const {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (it->size) return it->size;
        return std::nullopt;
    }

private:
    bool Has(std::string_view name) const {
        for (const OpenTag& t : stack)
            if (t.name == name) return true;
        return false;
    }

    bool Apply(std::string_view inner) {
        // Inside a no-parse region only its end is markup.
        if (!stack.empty() && stack.back().name == "noparse") {
            if (Lower(inner) != "/noparse") return false;
            stack.pop_back();
            return true;
        }
        if (!inner.empty() && inner.front() == '/') {
            const std::string name = Lower(inner.substr(1));
            // Only the innermost open tag can be closed: in <b><i>x</b> the </b> is shown as text
            // and both styles go on.
            if (stack.empty() || stack.back().name != name) return false;
            stack.pop_back();
            return true;
        }
        const std::size_t eq = inner.find('=');
        const std::string name = Lower(inner.substr(0, eq));
        if (eq == std::string_view::npos) {
            if (name != "b" && name != "i" && name != "noparse") return false;
            stack.push_back({name, std::nullopt, std::nullopt});
            return true;
        }
        const std::string_view value = inner.substr(eq + 1);
        if (name == "color") {
            const auto c = RichText::ParseColor(Unquote(value));
            if (!c) return false;
            stack.push_back({name, c, std::nullopt});
            return true;
        }
        if (name == "size") {
            const auto s = ParseSize(value);
            if (!s) return false;
            stack.push_back({name, std::nullopt, s});
            return true;
        }
        return false;
    }
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    Color c;
    if (value.empty() || !ColorUtility::TryParseHtmlString(value, c)) return std::nullopt;
    return c;
}

std::vector<RichRun> RichText::Parse(std::string_view text) {
    std::vector<RichRun> runs;
    Walker w;
    RichRun current;
    auto flush = [&] {
        // Tags with nothing between them give no run.
        if (!current.text.empty()) runs.push_back(current);
        current = RichRun{};
    };
    auto style = [&] {
        current.bold = w.Bold();
        current.italic = w.Italic();
        current.color = w.CurrentColor();
        current.size = w.CurrentSize();
    };
    style();
    w.Run(
        text,
        [&](std::string_view ch) {
            current.text += ch;
            return true;
        },
        [&](std::string_view) {
            // The collected text still carries the style from before this tag, while the stack has
            // already changed, so it must be flushed before the style is read again.
            flush();
            style();
            return true;
        });
    flush();
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    Walker w;
    w.Run(
        text,
        [&](std::string_view ch) {
            out += ch;
            return true;
        },
        [](std::string_view) { return true; });
    return out;
}

int RichText::VisibleLength(std::string_view text) {
    int count = 0;
    Walker w;
    w.Run(
        text,
        [&](std::string_view) {
            ++count;
            return true;
        },
        [](std::string_view) { return true; });
    return count;
}

// Cutting "<b>ab</b>c" at 1 gives "<b>a</b>", and at 2 gives "<b>ab</b>". A count of zero or less
// gives an empty string.
std::string RichText::Truncate(std::string_view text, int visibleCount) {
    std::string out;
    Walker w;
    int shown = 0;
    w.Run(
        text,
        [&](std::string_view ch) {
            if (shown >= visibleCount) return false;
            out += ch;
            ++shown;
            return true;
        },
        [&](std::string_view raw) {
            // Past the cut, closing tags still close what was shown; an opening tag ends the walk.
            if (shown >= visibleCount && raw.substr(0, 2) != "</") {
                // The walker has already pushed this tag; without the pop, the loop below would
                // close a tag that was never written out.
                w.stack.pop_back();
                return false;
            }
            out += raw;
            return true;
        });
    // Innermost first, so the added closing tags nest properly.
    for (auto it = w.stack.rbegin(); it != w.stack.rend(); ++it) out += "</" + it->name + ">";
    return out;
}

}  // namespace Engine
