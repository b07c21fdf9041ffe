/*
 * Filters each message by level and passes it to stderr and the registered sinks, under one mutex
 * that also guards the settings and the sink list. The four level shorthands all lead into Write.
 * LogCapture is such a sink itself: it registers on construction and gathers text until its
 * destructor unregisters it.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex; // the analytics worker thread may log too
    LogLevel level = LogLevel::Debug;
    bool console = true;
    int nextToken = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "[debug] ";
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

} // namespace

void Log::Debug(std::string_view m) { Write(LogLevel::Debug, m); }
void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The threshold covers the sinks as well as stderr: with the level at Warning (2), an Info
    // line (1) stops here.
    if (level < s.level) return;
    if (s.console) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    // The mutex is still held and is not recursive, so a sink must not call back into Log.
    for (auto& [token, sink] : s.sinks) sink(level, message);
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

bool Log::Console() {
    std::lock_guard lock(State().mutex);
    return State().console;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int token = s.nextToken++;
    s.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [token](const auto& e) { return e.first == token; });
}

LogCapture::LogCapture()
    : token_(Log::AddSink([this](LogLevel level, std::string_view m) {
          text_ += Prefix(level);
          text_.append(m);
          text_ += '\n';
      })) {}

// The sink holds a raw this, so it has to go before text_ does. RemoveSink waits for the mutex, so
// no delivery is still running when it returns.
LogCapture::~LogCapture() { Log::RemoveSink(token_); }

bool LogCapture::Contains(std::string_view fragment) const { return text_.find(fragment) != std::string::npos; }

} // namespace Engine
