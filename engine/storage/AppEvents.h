#pragma once
// App-event analytics. Desktop builds have no social SDK, so this stand-in appends
// each event as one JSON line to a local file, where playtests can read it:
//     {"event":"ActivateApp"}
//     {"event":"StageRecord","valueToSum":3.5,"parameters":{"Day":"1","Step":"0"}}
// "valueToSum" and "parameters" appear only when given; parameters are sorted by key.
// In the browser the lines go to the console instead.
//
// Main thread only. Callbacks run on the caller's thread, from Init or Poll.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class AppEvents {
public:
    // How Init completes, so that game code can be run against each SDK behaviour.
    enum class InitMode {
        Immediate, // initialised and onInitComplete called before Init returns
        NextFrame, // initialised and onInitComplete called by the next Poll
        Fail,      // onInitComplete called by the next Poll, IsInitialized() stays false
    };

    // The process-wide instance.
    static AppEvents& Get();

    bool IsInitialized() const { return initialized; }
    // onInitComplete runs once, when initialisation succeeds or fails; check
    // IsInitialized() inside it. onVisibility is kept for NotifyVisibility. Calling
    // Init when already initialised calls onInitComplete at once; calling it while an
    // Init is pending replaces that Init's callbacks. Either callback may be empty.
    void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onVisibility = {});
    // Records an app activation (a launch or return to the foreground). Like
    // LogAppEvent, writes nothing and returns false before initialisation or when
    // the file cannot be written.
    bool ActivateApp();
    bool LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                     std::optional<std::map<std::string, std::string>> parameters = std::nullopt);

    // Called by the engine once per frame; completes a pending Init.
    void Poll();
    // Passes an SDK overlay being shown (true) or hidden (false) to the game's
    // onVisibility callback, if any. The desktop stand-in shows no overlay itself.
    void NotifyVisibility(bool shown);

    // Takes effect for the next Init. Default Immediate.
    void SetInitMode(InitMode mode) { initMode = mode; }
    InitMode GetInitMode() const { return initMode; }
    // File that events are appended to; missing parent directories are created on
    // the first write. An empty path means DefaultFile().
    void SetFile(std::filesystem::path path) { file = std::move(path); }
    std::filesystem::path GetFile() const;
    // StoragePaths::UserDataDirectory() / "events.jsonl"; empty when there is no such directory.
    static std::filesystem::path DefaultFile();
    // Why events could not be appended to GetFile() now (its folders made, the file
    // opened to append, nothing written); nothing when they can. Always nothing in the
    // browser, whose events go to the console.
    std::optional<std::string> CheckFile() const;
    // Why the latest write failed; empty after one that succeeded.
    const std::string& WriteError() const { return writeError; }

    // Back to the state at start-up: not initialised, nothing pending, Immediate,
    // default file. For tests.
    void Reset();

private:
    bool WriteLine(const std::string& line);
    // Makes the file's folders and opens it to append; nothing when it is open.
    std::optional<std::string> OpenToAppend(std::ofstream& out) const;

    bool initialized = false;
    bool initPending = false;
    InitMode initMode = InitMode::Immediate;
    InitMode pendingMode = InitMode::Immediate;
    std::function<void()> onInitComplete;
    std::function<void(bool)> onVisibility;
    std::filesystem::path file;
    std::string writeError;
};

} // namespace engine
