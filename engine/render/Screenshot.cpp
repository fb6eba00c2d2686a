/*
 * Checks that the pixels fit the stated size, then writes them as a PNG and turns a failure into
 * text.
 */
#include "engine/render/Screenshot.h"

#include <cerrno>
#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h> // through the system path, so its own warnings stay quiet

namespace engine {

bool Screenshot::SavePng(const std::string& path, std::string& error) const {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "nothing was drawn to save";
        return false;
    }
    // Cleared so an older error is not reported; if it stays zero, the message gives no reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

} // namespace engine
