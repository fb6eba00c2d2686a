/*
 * Appends app events as JSON lines to a local file, or sends them to the console in a browser
 * build. Init must complete first, either at once or in a later Poll, because events are refused
 * until then. Each event is built as one JSON object and handed to a shared writer, which opens
 * the file, appends the line and keeps the reason for a failure.
 */
#include "engine/storage/AppEvents.h"

#include "engine/storage/JsonRecord.h"
#include "engine/storage/StoragePaths.h"

#include <nlohmann/json.hpp>

#include <fstream>
#if defined(__EMSCRIPTEN__)
#include <emscripten/console.h>
#endif
#include <system_error>
#include <utility>

namespace engine {

AppEvents& AppEvents::Get() {
    static AppEvents instance;
    return instance;
}

void AppEvents::Init(std::function<void()> onComplete, std::function<void(bool shown)> onVisible) {
    onVisibility = std::move(onVisible);
    // The visibility callback has already been replaced by now, even though nothing is initialised
    // again.
    if (initialized) {
        if (onComplete) onComplete();
        return;
    }
    if (initMode == InitMode::Immediate) {
        // State is settled before the callback runs, so it sees IsInitialized() true. An Init
        // still pending from NextFrame or Fail mode ends here, and its callback is dropped.
        initialized = true;
        initPending = false;
        onInitComplete = nullptr;
        if (onComplete) onComplete();
        return;
    }
    // The mode is taken now so that a change before the next Poll does not alter an
    // Init already under way.
    initPending = true;
    pendingMode = initMode;
    onInitComplete = std::move(onComplete);
}

void AppEvents::Poll() {
    if (!initPending) return;
    // Cleared before the callback, so an Init made inside it can set the flag again and wait for
    // the next Poll.
    initPending = false;
    // Fail mode leaves this false, so a later Init can try again.
    initialized = pendingMode == InitMode::NextFrame;
    // Moved out first: the callback may call Init again.
    std::function<void()> callback = std::move(onInitComplete);
    onInitComplete = nullptr;
    if (callback) callback();
}

void AppEvents::NotifyVisibility(bool shown) {
    if (onVisibility) onVisibility(shown);
}

bool AppEvents::ActivateApp() {
    if (!initialized) return false;
    nlohmann::ordered_json line = {{"event", "ActivateApp"}};
    return WriteLine(line.dump());
}

bool AppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            std::optional<std::map<std::string, std::string>> parameters) {
    if (!initialized) return false;
    // The ordered object keeps insertion order, so the event name comes first in the line.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = name;
    if (valueToSum) line["valueToSum"] = JsonRecord::ShortestDouble(*valueToSum);
    if (parameters) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *parameters) object[key] = value;
        line["parameters"] = std::move(object);
    }
    // Replace rather than throw on text that is not UTF-8.
    return WriteLine(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::filesystem::path AppEvents::GetFile() const { return file.empty() ? DefaultFile() : file; }

std::filesystem::path AppEvents::DefaultFile() { return StoragePaths::UserDataFile("events.jsonl"); }

void AppEvents::Reset() { *this = AppEvents(); }

std::optional<std::string> AppEvents::OpenToAppend(std::ofstream& out) const {
    const std::filesystem::path path = GetFile();
    if (path.empty()) return StoragePaths::NoDirectory;
    if (path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return "cannot create " + path.parent_path().string() + ": " + error.message();
    }
    // Append mode keeps earlier events, and binary mode keeps '\n' as a single byte on Windows.
    out.open(path, std::ios::binary | std::ios::app);
    if (!out) return "cannot open " + path.string() + " to append to it";
    return std::nullopt;
}

std::optional<std::string> AppEvents::CheckFile() const {
#if defined(__EMSCRIPTEN__)
    return std::nullopt;
#else
    std::ofstream out;
    // Opening creates the file when it is absent; the stream closes on return, and writeError is
    // left as it was.
    return OpenToAppend(out);
#endif
}

bool AppEvents::WriteLine(const std::string& line) {
#if defined(__EMSCRIPTEN__)
    // A page has no events file: the records go to the browser's console.
    emscripten_console_log(line.c_str());
    writeError.clear();
    return true;
#else
    // Opened per event: events are rare, and the file stays whole if the game dies.
    std::ofstream out;
    if (std::optional<std::string> problem = OpenToAppend(out)) {
        writeError = *std::move(problem);
        return false;
    }
    out << line << '\n';
    // Flushed before the test below, since a full disk may show only when the buffer is written
    // out.
    out.flush();
    if (!out) {
        writeError = "cannot write to " + GetFile().string();
        return false;
    }
    writeError.clear();
    return true;
#endif
}

} // namespace engine
