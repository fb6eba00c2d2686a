/*
 * Sends each log line to the one sink in force or, when none is set, to standard error; a Capture
 * puts its own sink there, so the lines it collects are not printed.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

Log::Sink& Log::CurrentSink() {
    static Sink sink;
    return sink;
}

void Log::Write(Level level, std::string_view text) {
    if (auto& sink = CurrentSink()) {
        sink(Line{level, std::string(text)});
        return;
    }
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
}

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

Log::Capture::Capture() : previous(CurrentSink()) {
    CurrentSink() = [this](const Line& line) { lines.push_back(line); };
}

// Nested captures must end in reverse order, or the sink of one already destroyed would be put
// back.
Log::Capture::~Capture() { CurrentSink() = previous; }

bool Log::Capture::Contains(std::string_view text) const {
    for (const Line& l : lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int Log::Capture::Count(Level level) const {
    int n = 0;
    for (const Line& l : lines) n += l.level == level ? 1 : 0;
    return n;
}

} // namespace engine
