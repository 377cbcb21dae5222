/*
 * Routes log entries to their outputs. Write passes an entry to the installed handler or, without
 * one, to WriteDirect, which prints it and copies it into every live LogCapture. The handler, the
 * capture list and the terminal switch are process-wide state. An installed handler takes over
 * completely, so entries reach the terminal and the captures only if it calls WriteDirect itself.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace Engine {

namespace {

bool terminalOutput = true;

// A local static is built on first use, so logging also works during the initialisation of other
// globals.
Log::Handler& InstalledHandler() {
    static Log::Handler handler;
    return handler;
}

std::vector<LogCapture*>& ActiveCaptures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

// True when `inner` (the text between '<' and '>') is one of the tags the
// terminal does not render.
bool IsRichTextTag(std::string_view inner) {
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    const std::size_t eq = inner.find('=');
    // Without '=' the position is npos and substr takes the whole text: "color=red" and "/color"
    // both give "color".
    const std::string_view name = inner.substr(0, eq);
    static constexpr std::array<std::string_view, 4> names = {"color", "b", "i", "size"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    if (const Handler& handler = InstalledHandler())
        handler(level, text);
    else
        WriteDirect(level, text);
}

bool Log::Observed() { return terminalOutput || InstalledHandler() || !ActiveCaptures().empty(); }

Log::Handler Log::SetHandler(Handler handler) { return std::exchange(InstalledHandler(), std::move(handler)); }

void Log::WriteDirect(LogLevel level, const std::string& text) {
    if (terminalOutput) {
        const std::string shown = StripRichText(text);
        switch (level) {
            case LogLevel::Log:
                std::fprintf(stdout, "%s\n", shown.c_str());
                // stdout may be buffered when redirected, while stderr is not, so the flush shows
                // plain lines promptly.
                std::fflush(stdout);
                break;
            case LogLevel::Warning: std::fprintf(stderr, "[W] %s\n", shown.c_str()); break;
            case LogLevel::Error: std::fprintf(stderr, "[E] %s\n", shown.c_str()); break;
        }
    }
    // Captures get the text with its tags, even when the terminal is off.
    for (LogCapture* capture : ActiveCaptures()) capture->entries.push_back({level, text});
}

void Log::SetTerminalOutput(bool on) { terminalOutput = on; }

std::string Log::Excerpt(std::string_view body) {
    if (body.size() <= kExcerptBytes) return std::string(body);
    // If a three-byte character fills bytes 1022 to 1024, the cut moves back from 1024 to 1022 and
    // leaves it out whole.
    std::size_t cut = kExcerptBytes;
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;  // not inside a sequence
    return std::string(body.substr(0, cut)) + "... (" + std::to_string(body.size()) + " bytes)";
}

std::string Log::StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && IsRichTextTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // A '<' that opens no known tag is copied and the scan moves on by one byte, so "a < b
        // <b>c</b>" becomes "a < b c".
        out += text[i++];
    }
    return out;
}

LogCapture::LogCapture() { ActiveCaptures().push_back(this); }

LogCapture::~LogCapture() { std::erase(ActiveCaptures(), this); }

// An empty needle is found in every text, so it counts all entries of the level.
int LogCapture::Count(LogLevel level, std::string_view needle) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const LogEntry& e) { return e.level == level && e.text.find(needle) != std::string::npos; }));
}

}  // namespace Engine
