/*
 * Turns the command line into an Options, or into a message about the first thing it cannot take.
 * ParseOptions reads the flags from left to right, and checks which of them go together only after
 * the last one, so their order on the line does not matter. The files are compared at the very
 * end, when each path is known. PersonAtScreen then answers from the finished options alone.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/storage/AppEvents.h"
#include "engine/storage/PreferenceStore.h"

namespace app {

namespace {
// The whole text must be the number: "12x" fails because reading stops at the x, though out
// already holds 12. A number too big for T fails as well, and so do leading spaces and a plus
// sign.
template <class T> bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

// The flags that take a file, folder or name as they stand.
std::string Options::*TextFlag(const std::string& flag) {
    static const std::pair<const char*, std::string Options::*> flags[] = {
        {"--step-screenshots", &Options::stepScreenshots},
        {"--screenshot", &Options::screenshot},
        {"--assets", &Options::assets},
        {"--prefs", &Options::prefs},
        {"--events", &Options::events},
        {"--scene", &Options::scene},
        {"--record", &Options::record},
        {"--replay", &Options::replay},
    };
    for (const auto& [name, field] : flags)
        if (flag == name) return field;
    return nullptr;
}

// Links followed, so two names of one file compare equal.
std::filesystem::path Resolved(const std::filesystem::path& path) {
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists and keeps the rest as
    // written, so it also serves a file the run has yet to create.
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path.lexically_normal() : full;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    // equivalent also knows two hard links as one file, but needs the files to exist; for those
    // not there yet the resolved names decide.
    return std::filesystem::equivalent(a, b, ec) || Resolved(a) == Resolved(b);
}

// A file the run reads or writes, under the name to tell it by. Names of one use (the
// --prefs file and the player's own store) may be one file.
struct UsedFile {
    std::string name;
    std::filesystem::path path;
    int use;
};

// No file written may be another one written or read: a recording truncated over the
// saved day, events appended to the recording being replayed.
bool CheckFilesApart(const Options& o, std::string& error) {
    // The values are only compared for equality: two entries of one use are never held against
    // each other.
    enum { Store, Events, Record, Screenshot, Replay };
    std::vector<UsedFile> files;
    auto add = [&](std::string name, const std::filesystem::path& path, int use) {
        // An empty path is a file this run does not use, and the in-memory store is no file at
        // all; neither can clash.
        if (!path.empty() && path != engine::PreferenceStore::InMemory) files.push_back({std::move(name), path, use});
    };
    add("--prefs", o.prefs, Store);
    // The player's own store is never written over, whichever store this run uses.
    add("the saved data's store", engine::PreferenceStore::DefaultPath(), Store);
    // Without --events the default file still takes part, under a plain name, since the player
    // gave no flag that the message could point to.
    add(o.events.empty() ? "the events file" : "--events",
        o.events.empty() ? engine::AppEvents::DefaultFile() : std::filesystem::path(o.events), Events);
    add("--record", o.record, Record);
    add("--screenshot", o.screenshot, Screenshot);
    add("--replay", o.replay, Replay);
    // Each pair is met once, and the entry added later comes first in the message: one file for
    // both --record and --replay gives "--replay names the same file as --record".
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (files[i].use == files[j].use || !SameFile(files[i].path, files[j].path)) continue;
            error = files[j].name + " names the same file as " + files[i].name + " (" + files[j].path.string() + ")";
            return false;
        }
    return true;
}
} // namespace

const char* HelpText() {
    return "usage: driftaway [flags]\n"
           "  --headless         run without a window (no drawing)\n"
           "  --frames N         run N frames, then exit\n"
           "  --seed N           seed the random generator, so a run replays exactly\n"
           "  --autoplay         a built-in player plays the days through the touch screen\n"
           "  --days N           stop with status 0 when day N + 1 starts; status 1 when a day\n"
           "                     takes more than 10 minutes of game time, naming its step\n"
           "  --frame-time S     every frame moves the game on by S seconds (at most 1),\n"
           "                     whatever the clock says\n"
           "  --screenshot FILE  draw frame N (of --frames N) into a PNG file and exit\n"
           "  --step-screenshots DIR  draw a PNG into DIR at each day start and step advance\n"
           "  --assets DIR       load the game's data from DIR instead of the built-in assets\n"
           "  --prefs FILE       keep saved data in FILE instead of the user's data directory\n"
           "  --events FILE      append analytics events to FILE\n"
           "  --scene NAME       play Scenes/NAME.scene.json instead of the game (e.g. RenderTest)\n"
           "  --phone            start up as on a phone (the data folder is read in a later frame)\n"
           "  --new-game         start at day 1 instead of the day reached; the saved day stays\n"
           "                     until day 1 is done\n"
           "  --record FILE      write every frame's time and touches to FILE, to replay it\n"
           "  --replay FILE      play a recording back in place of real input, then exit\n"
           "  --title            show the title card and the pause button in a screenshot run\n"
           "  --stats            print a line a second: a frame's milliseconds in each stage of\n"
           "                     the engine, the scene objects and the rigid bodies\n"
           "  --help             show this text\n";
}

// On false, o may be partly filled and is not to be used. A flag given twice keeps its last value.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Moves i on past the value, so the loop does not read it as a flag. Whatever follows is
        // taken, even a word that starts with dashes.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            // An empty path would quietly mean "the default one".
            if (out[0] == '\0') {
                error = flag + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        const char* v = nullptr;
        if (flag == "--help" || flag == "-h")
            o.help = true;
        else if (flag == "--headless")
            o.headless = true;
        else if (flag == "--autoplay")
            o.autoplay = true;
        else if (flag == "--phone")
            o.phone = true;
        else if (flag == "--new-game")
            o.newGame = true;
        else if (flag == "--title")
            o.title = true;
        else if (flag == "--stats")
            o.stats = true;
        else if (flag == "--frames") {
            if (!value(v)) return false;
            // Zero frames is allowed here, and a negative count is refused, which leaves a
            // negative o.frames to mean that the flag was not given.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + std::string(v) + "'";
                return false;
            }
        } else if (flag == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a whole number, not '" + std::string(v) + "'";
                return false;
            }
            // Kept apart from the number, so that a seed equal to the default still counts as
            // given.
            o.hasSeed = true;
        } else if (flag == "--days") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.days) || o.days < 1) {
                error = "--days needs a whole number of days, at least 1, not '" + std::string(v) + "'";
                return false;
            }
        } else if (flag == "--frame-time") {
            if (!value(v)) return false;
            char* end = nullptr;
            const double seconds = std::strtod(v, &end);
            // strtod leaves end at the first character it could not read: at the s of "0.5s", or
            // at the start when there is no number. The range is written as a negated "inside"
            // test because strtod accepts "nan", which would pass a test for being too small or
            // too big.
            if (*end != '\0' || !(seconds > 0.0 && seconds <= 1.0)) {
                error = "--frame-time needs seconds above 0 and at most 1, not '" + std::string(v) + "'";
                return false;
            }
            o.frameTime = static_cast<float>(seconds);
        } else if (std::string Options::*text = TextFlag(flag)) {
            if (!value(v)) return false;
            o.*text = v;
        } else {
            // A loose word without dashes ends up here too, since no flag takes more than one
            // value.
            error = "unknown flag '" + flag + "'";
            return false;
        }
    }
    // Below 1 covers both a missing --frames and --frames 0, neither of which has a last frame to
    // draw.
    if (!o.screenshot.empty() && o.frames < 1) {
        error = "--screenshot needs --frames N (at least 1) to say which frame to draw";
        return false;
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot draws a frame, which --headless never does";
        return false;
    }
    // Either limit will do, as each ends the run by itself. Values below these can only mean that
    // the flag was not given.
    if (!o.stepScreenshots.empty() && o.days < 1 && o.frames < 0) {
        error = "--step-screenshots needs --days N or --frames N to say when to stop";
        return false;
    }
    if (!o.stepScreenshots.empty() && o.headless) {
        error = "--step-screenshots draws frames, which --headless never does";
        return false;
    }
    if (o.title && (o.autoplay || o.headless)) {
        error = std::string("--title shows the title to a person, which ") +
                (o.autoplay ? "--autoplay" : "--headless") + " leaves out";
        return false;
    }
    if (!o.replay.empty()) {
        // A replay starts as its recording did, and keeps the player's saved data out of it.
        const char* taken = o.hasSeed           ? "--seed"
                            : o.phone           ? "--phone"
                            : o.autoplay        ? "--autoplay"
                            : o.newGame         ? "--new-game"
                            : o.title           ? "--title"
                            : !o.scene.empty()  ? "--scene"
                            : !o.prefs.empty()  ? "--prefs"
                            : !o.record.empty() ? "--record"
                            : o.frameTime > 0   ? "--frame-time"
                                                : nullptr;
        if (taken) {
            error = std::string(taken) +
                    " cannot go with --replay, which starts as its recording did and leaves saved data alone";
            return false;
        }
    }
    return CheckFilesApart(o, error);
}

// Whether someone is there to see and answer the game; SetUpGame hands the result to PauseManager.
bool PersonAtScreen(const Options& o) {
    // The title alone decides for a replay, whatever window or screenshot flags this run has.
    // ParseOptions refuses --title beside --replay, so a title set here was put in after parsing.
    if (!o.replay.empty()) return o.title;
    if (o.headless || o.autoplay) return false;
    // A screenshot run counts as unwatched unless --title asks for the title card in it.
    return o.title || (o.screenshot.empty() && o.stepScreenshots.empty());
}

} // namespace app
