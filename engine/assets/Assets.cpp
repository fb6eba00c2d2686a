/*
 * Resolves relative asset paths against one process-wide root and reads whole files from there.
 * ReadFile and Exists pass a path through CheckRelative before FullPath joins it to the root, and
 * ReadText is ReadFile without the reason for a failure. Failures come back as text or an empty
 * result.
 */
#include "engine/assets/Assets.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& CurrentRoot() {
    static std::filesystem::path root = DRIFTAWAY_ASSETS_DIR;
    return root;
}

// Built by appending: gcc 12 warns falsely (-Wrestrict) about "'" + std::string(...).
std::string Refused(std::string_view relative, std::string_view why) {
    std::string message = "'";
    message.append(relative).append("' ").append(why);
    return message;
}
} // namespace

const std::filesystem::path& Assets::Root() { return CurrentRoot(); }

void Assets::SetRoot(const std::filesystem::path& folder) {
    CurrentRoot() = folder.empty() ? std::filesystem::path(DRIFTAWAY_ASSETS_DIR) : folder;
}

std::string Assets::CheckRelative(std::string_view relative) {
    if (relative.empty()) return "an empty asset path";
    if (relative.front() == '/' || relative.front() == '\\' || relative.find(':') != std::string_view::npos)
        return Refused(relative, "is not a path inside the asset folder");
    if (relative.find('\\') != std::string_view::npos)
        return Refused(relative, "uses '\\'; asset paths separate folders with '/'");
    size_t start = 0;
    // Looks at whole parts between slashes: "a/../b" is refused although it would end up inside,
    // while "a..b" passes. After a trailing slash start equals the size, which substr still
    // accepts, giving one last empty part.
    while (start <= relative.size()) {
        const size_t slash = relative.find('/', start);
        const std::string_view part =
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return Refused(relative, "leaves the asset folder");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

// Does no check of its own: joining an absolute path would drop the root, so check untrusted paths
// with CheckRelative first.
std::filesystem::path Assets::FullPath(std::string_view relative) { return Root() / std::filesystem::path(relative); }

Assets::FileRead Assets::ReadFile(std::string_view relative) {
    FileRead result;
    if (std::string why = CheckRelative(relative); !why.empty()) {
        result.error = why;
        return result;
    }
    const std::filesystem::path path = FullPath(relative);
    std::error_code ec;
    // Tested before opening, since some platforms let a folder be opened as a stream and fail only
    // on reading. With ec given, a failed lookup does not throw, and the open below reports the
    // problem.
    if (std::filesystem::is_directory(path, ec)) {
        result.error = path.string() + ": is a folder, not a file";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = path.string() + ": cannot read (" + std::strerror(errno) + ")";
        return result;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Only the input stream is tested: an empty file sets the fail bit on the output stream, yet
    // counts as a successful read of zero bytes.
    if (in.bad()) {
        result.error = path.string() + ": read failed";
        return result;
    }
    result.bytes = std::move(bytes).str();
    return result;
}

std::optional<std::string> Assets::ReadText(std::string_view relative) { return ReadFile(relative).bytes; }

bool Assets::Exists(std::string_view relative) {
    if (!CheckRelative(relative).empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath(relative), ec);
}

std::string Assets::WithExtension(std::string_view path, std::string_view extension) {
    std::string file(path);
    const size_t slash = file.rfind('/');
    const size_t dot = file.rfind('.');
    // A dot counts only after the last slash: with ".png", "v1.2/Log" becomes "v1.2/Log.png",
    // while "Log.v2" stays as it is. The extension brings its own dot.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) file += extension;
    return file;
}

} // namespace engine
