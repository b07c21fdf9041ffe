#pragma once
// The engine log: one line per call, to stderr and to any sinks that tests or tools install.
// Messages state what happened and what was done instead ("... unreadable; using defaults").

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped before they reach any output.
    static void SetLevel(LogLevel level);
    // Echo to stderr (on by default). Tests mute it with a ConsoleMute to keep their output short.
    static void SetConsole(bool on);
    static bool Console();

    // Returns a token for RemoveSink. Sinks run on the calling thread.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
};

// Mutes the stderr echo while alive and then puts back what was there before, so mutes nest
// (a fixture's and a test's own) and a test cannot leave the console on for the next one.
class ConsoleMute {
public:
    ConsoleMute() : previous_(Log::Console()) { Log::SetConsole(false); }
    ~ConsoleMute() { Log::SetConsole(previous_); }
    ConsoleMute(const ConsoleMute&) = delete;
    ConsoleMute& operator=(const ConsoleMute&) = delete;

private:
    bool previous_;
};

// Collects log lines while alive; used by tests to assert that a failure was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view fragment) const;
    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }

private:
    int token_;
    std::string text_;
};

} // namespace Engine
