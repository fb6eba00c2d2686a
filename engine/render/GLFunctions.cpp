/*
 * Defines the OpenGL function pointers, null at first, and fills them through the caller's loader,
 * so Load must succeed before the required ones are called.
 */
#include "engine/render/GLFunctions.h"

#include <string>

namespace engine::gl {

#define DRIFTAWAY_GL_DEFINE(type, name) type name = nullptr;
DRIFTAWAY_GL_FUNCTIONS(DRIFTAWAY_GL_DEFINE)
DRIFTAWAY_GL_OPTIONAL_FUNCTIONS(DRIFTAWAY_GL_DEFINE)
#undef DRIFTAWAY_GL_DEFINE

bool Load(ProcLoader loader, const char*& missing) {
    missing = nullptr;
// Keeps the first absent name only and goes on loading the rest; missing points at a string
// literal, so it stays valid after the return.
#define DRIFTAWAY_GL_LOAD(type, name)                                                                                  \
    name = reinterpret_cast<type>(loader("gl" #name));                                                                 \
    if (!name && !missing) missing = "gl" #name;
    DRIFTAWAY_GL_FUNCTIONS(DRIFTAWAY_GL_LOAD)
#undef DRIFTAWAY_GL_LOAD
#define DRIFTAWAY_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(loader("gl" #name));
    DRIFTAWAY_GL_OPTIONAL_FUNCTIONS(DRIFTAWAY_GL_LOAD_OPTIONAL)
#undef DRIFTAWAY_GL_LOAD_OPTIONAL
    return missing == nullptr;
}

} // namespace engine::gl
