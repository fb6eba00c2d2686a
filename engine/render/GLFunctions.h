/*
 * Declares OpenGL entry points as function pointers in engine::gl, driven by two lists that take a
 * macro X and apply it to pairs of pointer type and short name. Here the lists are expanded to
 * declare the pointers; the same lists can be expanded with another X wherever the pointers are
 * defined or filled, so the sets stay in step. Load has to succeed before code calls through a
 * required pointer. The optional list stands apart because its pointer may be null even after Load
 * succeeds, so callers test it first.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded through the window's loader once a
// context exists. Only calls that OpenGL 3.3 core and OpenGL ES 3.0 share are listed,
// so a web build can point the same names at WebGL 2.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

// Each entry is X(type, name): the type is the Khronos function pointer typedef, which carries the
// signature and calling convention, and the name is the GL name without its gl prefix.
// X(PFNGLCLEARPROC, Clear) thus stands for glClear and is called as gl::Clear. An entry that a
// supported context may lack belongs in the optional list, since a missing name here makes Load
// fail, and the renderer's Create with it. The list is one logical line joined by backslashes, so
// a // comment put between entries would swallow the entries after it.
#define DRIFTAWAY_GL_FUNCTIONS(X)                                                                                      \
    X(PFNGLGETERRORPROC, GetError)                                                                                     \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                               \
    X(PFNGLGETSTRINGPROC, GetString)                                                                                   \
    X(PFNGLGETSTRINGIPROC, GetStringi)                                                                                 \
    X(PFNGLENABLEPROC, Enable)                                                                                         \
    X(PFNGLDISABLEPROC, Disable)                                                                                       \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                                     \
    X(PFNGLSCISSORPROC, Scissor)                                                                                       \
    X(PFNGLCLEARPROC, Clear)                                                                                           \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                                 \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                                                   \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                                   \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                                   \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                                   \
    X(PFNGLCULLFACEPROC, CullFace)                                                                                     \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                                                   \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                               \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                                 \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                                                                 \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                               \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                         \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                               \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                           \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                                 \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                                 \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                                 \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                                 \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                                       \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                               \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                               \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                           \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                             \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                               \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                                 \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                                 \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                                   \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                                   \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                                   \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                                   \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                                   \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                                                                     \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                                     \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                                       \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                                       \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                                       \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                             \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, GetFramebufferAttachmentParameteriv)                               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                                         \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                                     \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                               \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                                     \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                                               \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)                                         \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// Entry points a context may lack; null then. OpenGL ES 3.0 has each; a desktop context
// has glInvalidateFramebuffer from 4.3 or with ARB_invalidate_subdata.
#define DRIFTAWAY_GL_OPTIONAL_FUNCTIONS(X) X(PFNGLINVALIDATEFRAMEBUFFERPROC, InvalidateFramebuffer)

namespace engine::gl {

// Turns one list entry into a declaration without storage: X(PFNGLCLEARPROC, Clear) becomes extern
// PFNGLCLEARPROC Clear; in engine::gl. Being extern, a pointer that is used needs exactly one
// definition in a source file, and a forgotten one shows up at link time rather than here. The
// semicolon is part of the macro because the lists put nothing between their entries. The macro
// serves just the two expansions below and is dropped after them, so that its name does not leak
// into files that include this header.
#define DRIFTAWAY_GL_DECLARE(type, name) extern type name;
// After this line gl::Enable and the rest are variables that hold addresses, not functions, so a
// call goes through whatever the pointer holds at that moment. Until Load has filled them there is
// nothing valid to call. They are shared by the whole program rather than kept per renderer:
// loading again for another context replaces the addresses for all users at once. The names drop
// their prefix, so code outside engine::gl should qualify them; pulling them in with a using
// directive would put common words such as Clear and Viewport in scope.
DRIFTAWAY_GL_FUNCTIONS(DRIFTAWAY_GL_DECLARE)
DRIFTAWAY_GL_OPTIONAL_FUNCTIONS(DRIFTAWAY_GL_DECLARE)
#undef DRIFTAWAY_GL_DECLARE

// A function that finds an entry point by its full name ("glClear"), as SDL's does.
using ProcLoader = void* (*)(const char* name);

// Fills every pointer; false with the first missing name in missing (of those every
// context has).
bool Load(ProcLoader loader, const char*& missing);

} // namespace engine::gl
