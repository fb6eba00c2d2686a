#pragma once
// The renderer's shaders, from the files in engine/render/shaders, compiled in at build
// time. They are written in the part of GLSL that 3.30 core and ES 3.00 share, with every
// type that both stages use given a precision; only the version line, added when they
// are compiled, differs.

namespace engine::shaders {

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const UIVertex;
extern const char* const UIFragment;

} // namespace engine::shaders
