#pragma once
// Engine log: three levels, {0}-style positional formatting, capture for tests.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Format.h"

namespace Engine {

/// Severity of a log entry.
enum class LogLevel { Log, Warning, Error };

/// One entry as it was written (rich-text tags kept).
struct LogEntry {
    LogLevel level;
    std::string text;
};

/// The process-wide log. Entries go to the terminal (stderr for warnings and
/// errors) with rich-text tags such as <color=red> stripped, and to every
/// active LogCapture.
class Log {
public:
    /// Writes a plain line; `fmt` uses {0}, {1}... placeholders.
    template <typename... Args>
    static void Info(std::string_view fmt, const Args&... args) {
        if (Observed()) Write(LogLevel::Log, Format(fmt, args...));
    }
    /// Writes a warning.
    template <typename... Args>
    static void Warning(std::string_view fmt, const Args&... args) {
        if (Observed()) Write(LogLevel::Warning, Format(fmt, args...));
    }
    /// Writes an error.
    template <typename... Args>
    static void Error(std::string_view fmt, const Args&... args) {
        if (Observed()) Write(LogLevel::Error, Format(fmt, args...));
    }

    /// Whether an entry written now reaches anything: the terminal, a handler or a capture. The
    /// formatting calls skip their work when it does not, and so may a caller whose line is costly.
    static bool Observed();
    /// Writes an already formatted text (through the installed handler, if any).
    static void Write(LogLevel level, std::string text);
    /// What every entry goes through; empty: the built-in output.
    using Handler = std::function<void(LogLevel level, const std::string& text)>;
    /// Installs a handler in place of the current one and returns the one it replaced.
    static Handler SetHandler(Handler handler);
    /// The built-in output: the terminal and every active capture.
    static void WriteDirect(LogLevel level, const std::string& text);
    /// Turns terminal output on or off (captures still record). On by default.
    static void SetTerminalOutput(bool on);
    /// Removes rich-text tags (<color=..>, </color>, <b>, <i>, <size=..>) from a text.
    static std::string StripRichText(std::string_view text);
    /// What a log line shows of a body (a reply, an answer, a request): its first
    /// kExcerptBytes bytes, cut before a partial UTF-8 sequence, and its length when longer.
    static std::string Excerpt(std::string_view body);
    static constexpr std::size_t kExcerptBytes = 1024;
};

/// Records every entry written while it lives; nested captures all record.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Entries recorded so far, oldest first.
    const std::vector<LogEntry>& Entries() const { return entries; }
    /// Number of entries of a level whose text contains `needle`.
    int Count(LogLevel level, std::string_view needle = {}) const;
    /// True when some entry of the level contains `needle`.
    bool Has(LogLevel level, std::string_view needle) const { return Count(level, needle) > 0; }
    /// Forgets the entries recorded so far.
    void Clear() { entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries;
};

}  // namespace Engine
