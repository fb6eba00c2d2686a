#pragma once
// Error and information lines. They go to standard error; tests can read them back
// through a sink.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };
    using Sink = std::function<void(const Line&)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // Replaces the sink for the lifetime of the returned guard; the previous one comes back after it.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<Line>& Lines() const { return lines; }
        bool Contains(std::string_view text) const;
        int Count(Level level) const;

    private:
        std::vector<Line> lines;
        Sink previous;
    };

private:
    static Sink& CurrentSink();
    static void Write(Level level, std::string_view text);
};

} // namespace engine
