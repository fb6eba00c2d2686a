/*
 * Draws a scene's cameras and UI with OpenGL, into the window or into an offscreen target that a
 * screenshot reads back. Create loads the entry points and builds the state; each Draw then picks
 * the render scale and sample count, and DrawFrame chooses the route through the targets.
 * DrawScene runs the cameras in order, and each gathers its visible mesh pieces, then draws opaque
 * ones, blended ones and particles. The steps share one State and the context's own masks and
 * bindings, so they set again what an earlier step may have changed. The context must be current
 * throughout, including at destruction.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/GpuCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/StreamBuffer.h"
#include "engine/render/UIPass.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// The version line goes in as the first of two source strings, because GLSL wants #version ahead
// of all other code; the bodies must therefore carry none of their own. Returns 0 on failure, with
// the log in error and the shader deleted.
GLuint Compile(GLenum kind, const std::string& version, const char* body, std::string& error) {
    const GLuint shader = gl::CreateShader(kind);
    const char* sources[] = {version.c_str(), body};
    gl::ShaderSource(shader, 2, sources, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const std::string& version, const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, version, vertex, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, version, fragment, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return 0;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it along with the program, so no shader
    // names need to be kept.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader program: ") + log;
        gl::DeleteProgram(program);
        return 0;
    }
    return program;
}

// Uniform locations in the mesh program. Init fills this by position, so a new field needs its
// lookup at the same place there. GL gives -1 for a name the linked program does not use, and
// glUniform calls ignore that location.
struct MeshUniforms {
    GLint model, normalMatrix, viewProjection, color, texture, lit, water, time, wave, waveColor;
    GLint lightDirection, lightColor, ambient, cameraPosition, fog, fogColor, fogRange;
};

// One blended or opaque piece of a mesh renderer, ready to draw.
struct DrawItem {
    // Both pointers are borrowed, from the cache and the mesh renderer, and must stay valid until
    // the camera that gathered the item has drawn it.
    const GpuMesh* mesh;
    const Material* material;
    Mat4 world;
    float depth; // along the camera's forward axis
};

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. With mask 5 (binary 101), layers 0 and 2 pass and layer 1 does not.
bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

// A framebuffer the renderer draws into. Its colour is a renderbuffer, or a texture when
// a later pass samples it; depth is a renderbuffer when it has one.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 1;
    GLenum format = GL_RGBA8;
    bool texture = false;

    // Compares with the sample count asked for, not the one GL granted, which may be higher. A
    // zero fbo never matches, so a released or refused target is built afresh.
    bool Matches(int w, int h, int s, GLenum f, bool t, bool d) const {
        return fbo && width == w && height == h && samples == s && format == f && texture == t && (depth != 0) == d;
    }
    // The texture flag decides how the colour name is deleted, so it must be set before anything
    // is created. GL ignores zero names, so an empty or half-built target can be released too.
    void Release() {
        gl::DeleteFramebuffers(1, &fbo);
        if (texture)
            gl::DeleteTextures(1, &color);
        else
            gl::DeleteRenderbuffers(1, &color);
        gl::DeleteRenderbuffers(1, &depth);
        *this = Target{};
    }
};

} // namespace

struct GLRenderer::State {
    GLuint meshProgram = 0, particleProgram = 0, uiProgram = 0;
    MeshUniforms mesh{};
    GLint particleViewProjection = -1;
    StreamBuffer stream; // particles and UI
    int maxSamples = 1;  // of the renderer's own targets
    bool es = false;
    bool invalidate = false; // the context has glInvalidateFramebuffer

    // The window's own framebuffer, as the context was made.
    int windowSamples = 0;
    bool windowDepth = false, windowStencil = false, windowAlpha = false;

    // The scene at the render scale, multisampled; its resolve into a texture when the
    // scale is below one; and, when not presenting, the screen's stand-in that a
    // screenshot reads.
    Target sceneTarget, resolved, offscreen;
    RenderScaleChooser chooser;
    float scale = 1.0f;
    int width = 0, height = 0; // of the last frame's screen
    bool drawn = false;
    // When false, the frame goes to offscreen, which has colour only, so the scene is then drawn
    // through sceneTarget first.
    bool present = true;

    GpuCache cache;
    // This and the draw lists are emptied rather than freed between uses, so that their memory is
    // reused.
    std::vector<float> streamData;
    std::vector<DrawItem> opaque, blended;
    UIPass ui;

    bool Init(std::string& error);
    void Release();
    void ReadWindowFormat();
    bool Ensure(Target& target, int w, int h, int samples, GLenum format, bool texture, bool depth);
    void Invalidate(GLuint fbo, std::initializer_list<GLenum> attachments);
    void DrawFrame(Scene& scene, int samples);
    void DrawScene(Scene& scene, int w, int h);
    void DrawCamera(Scene& scene, Camera& camera, int w, int h);
    void DrawItems(const std::vector<DrawItem>& items);
    void DrawParticles(Scene& scene, Camera& camera, const Mat4& viewProjection);
};

// Errors are checked once after the setup, and the window is queried and checked separately after
// that, so that a refused query costs only the window's features and not the whole renderer. On
// false, the caller releases what was made so far.
bool GLRenderer::State::Init(std::string& error) {
    const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    es = version && std::strstr(version, "OpenGL ES");
    const std::string versionLine = es ? "#version 300 es\n" : "#version 330 core\n";

    meshProgram = Link(versionLine, shaders::MeshVertex, shaders::MeshFragment, error);
    if (!meshProgram) return false;
    particleProgram = Link(versionLine, shaders::ParticleVertex, shaders::ParticleFragment, error);
    if (!particleProgram) return false;
    uiProgram = Link(versionLine, shaders::UIVertex, shaders::UIFragment, error);
    if (!uiProgram) return false;

    auto u = [this](const char* name) { return gl::GetUniformLocation(meshProgram, name); };
    mesh = {u("uModel"),     u("uNormalMatrix"),   u("uViewProjection"),
            u("uColor"),     u("uTexture"),        u("uLit"),
            u("uWater"),     u("uTime"),           u("uWave"),
            u("uWaveColor"), u("uLightDirection"), u("uLightColor"),
            u("uAmbient"),   u("uCameraPosition"), u("uFog"),
            u("uFogColor"),  u("uFogRange")};
    particleViewProjection = gl::GetUniformLocation(particleProgram, "uViewProjection");
    ui.Init(uiProgram);

    cache.Init();

    stream.Init();

    GLint most = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &most);
    // At least 1, so that the clamp of the requested sample count in Draw has a valid range.
    maxSamples = std::max(most, 1);
    // ES 3.0 has it; a desktop context from 4.3, or by extension.
    invalidate = gl::InvalidateFramebuffer != nullptr;
    // On a desktop a loader may return an address for a function the context does not support, so
    // the version or the extension list has to confirm it. Version 4.3 passes at once; 4.1 passes
    // only if the extension is found.
    if (invalidate && !es) {
        GLint major = 0, minor = 0, extensions = 0;
        gl::GetIntegerv(GL_MAJOR_VERSION, &major);
        gl::GetIntegerv(GL_MINOR_VERSION, &minor);
        bool found = major > 4 || (major == 4 && minor >= 3);
        gl::GetIntegerv(GL_NUM_EXTENSIONS, &extensions);
        for (GLint i = 0; i < extensions && !found; ++i) {
            const char* name = reinterpret_cast<const char*>(gl::GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
            found = name && std::strcmp(name, "GL_ARB_invalidate_subdata") == 0;
        }
        invalidate = found;
    }
    if (gl::GetError() != GL_NO_ERROR) {
        error = "the OpenGL context refused the renderer's setup";
        return false;
    }
    ReadWindowFormat();
    // A window that cannot say what it has is taken to have nothing of its own.
    if (gl::GetError() != GL_NO_ERROR) {
        windowSamples = 0;
        windowDepth = windowStencil = windowAlpha = false;
    }
    return true;
}

// Runs once per State, as the program names are not zeroed afterwards. Programs not linked yet are
// 0 and are skipped, as after an Init that stopped early.
void GLRenderer::State::Release() {
    cache.Release();
    sceneTarget.Release();
    resolved.Release();
    offscreen.Release();
    stream.Release();
    for (GLuint p : {meshProgram, particleProgram, uiProgram})
        if (p) gl::DeleteProgram(p);
}

// What the window's framebuffer has; its multisampling is how a frame gets smooth edges
// with no pass of its own.
void GLRenderer::State::ReadWindowFormat() {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint value = 0;
    gl::GetIntegerv(GL_SAMPLES, &value);
    windowSamples = value;
    auto has = [](GLenum attachment, GLenum size) {
        GLint type = GL_NONE, bits = 0;
        gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                                &type);
        // Asking for the size of an attachment that is not there is itself a GL error, so the type
        // is asked first.
        if (type == GL_NONE) return false;
        gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size, &bits);
        return bits > 0;
    };
    // Framebuffer 0 takes names such as GL_DEPTH and GL_STENCIL; the names ending in ATTACHMENT
    // are for framebuffers the program made.
    windowDepth = has(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    windowStencil = has(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
#if defined(GL_BACK_LEFT)
    const GLenum back = es ? GL_BACK : GL_BACK_LEFT; // a desktop names the buffer of each eye
#else
    const GLenum back = GL_BACK;
#endif
    windowAlpha = has(back, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
}

// Makes the target the given kind, keeping it when it is already; false when the GPU
// refuses the kind (it is then left without a framebuffer).
bool GLRenderer::State::Ensure(Target& t, int w, int h, int samples, GLenum format, bool texture, bool depth) {
    // A match returns without binding anything, while a rebuild leaves the new framebuffer bound,
    // so callers bind the target themselves afterwards.
    if (t.Matches(w, h, samples, format, texture, depth)) return true;
    t.Release();
    t.width = w;
    t.height = h;
    t.samples = samples;
    t.format = format;
    t.texture = texture;
    gl::GenFramebuffers(1, &t.fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (texture) {
        gl::GenTextures(1, &t.color);
        gl::BindTexture(GL_TEXTURE_2D, t.color);
        // ES accepts only certain pairs of internal and pixel format, hence GL_RGB for GL_RGB8.
        // With null data the contents are undefined until a clear or a blit fills them.
        gl::TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format == GL_RGB8 ? GL_RGB : GL_RGBA,
                       GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete. Linear also smooths the enlargement to the screen, and clamping keeps
        // opposite edges from bleeding into each other.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    } else {
        gl::GenRenderbuffers(1, &t.color);
        gl::BindRenderbuffer(GL_RENDERBUFFER, t.color);
        // Zero asks for ordinary single-sampled storage. Depth below uses the same count, as a
        // framebuffer whose attachments differ in samples is incomplete.
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, w, h);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    if (depth) {
        gl::GenRenderbuffers(1, &t.depth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, t.depth);
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH24_STENCIL8, w, h);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Leaves an empty target, so the next Ensure tries again; a caller that wants to stop trying
    // must change what it asks for, as DrawFrame does by lowering maxSamples.
    t.Release();
    return false;
}

// Tells a tiled GPU that these attachments are not read again, so it need not write
// them out to memory at the end of the pass.
void GLRenderer::State::Invalidate(GLuint fbo, std::initializer_list<GLenum> attachments) {
    if (!invalidate || attachments.size() == 0) return;
    // Replaces both the read and the draw binding, while the early return above leaves them alone,
    // so callers must bind again for whatever follows.
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::InvalidateFramebuffer(GL_FRAMEBUFFER, static_cast<GLsizei>(attachments.size()), attachments.begin());
}

// Needs the mesh program in use and the camera's uniforms set; blending, culling and depth state
// are the caller's too. Items are drawn in list order, which the blended list depends on.
void GLRenderer::State::DrawItems(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
        const Material& mat = *item.material;
        gl::UniformMatrix4fv(mesh.model, 1, GL_FALSE, item.world.m);
        // Normals take the inverse because a non-uniform scale would tilt them off the surface if
        // the model matrix were applied. The array is packed by columns, as GL_FALSE announces:
        // column 1, row 2 lands in normal[5], taken from inverse.At(1, 2).
        const Mat4 inverse = item.world.Inverse();
        float normal[9];
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) normal[col * 3 + row] = inverse.At(col, row);
        gl::UniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, normal);
        gl::Uniform4f(mesh.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
        gl::Uniform1i(mesh.lit, mat.lit ? 1 : 0);
        gl::Uniform1i(mesh.water, mat.water ? 1 : 0);
        gl::Uniform3f(mesh.wave, mat.waveHeight, mat.waveLength, mat.waveSpeed);
        gl::Uniform4f(mesh.waveColor, mat.waveColor.r, mat.waveColor.g, mat.waveColor.b, mat.waveColor.a);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, cache.TextureFor(mat.pixels));
        // The meshes face outwards by the left-handed rule, which shows them clockwise
        // on the screen; a mirroring scale turns that round.
        gl::FrontFace(item.world.Determinant3() < 0.0f ? GL_CCW : GL_CW);
        gl::BindVertexArray(item.mesh->vao);
        gl::DrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
    }
}

void GLRenderer::State::DrawCamera(Scene& scene, Camera& camera, int width, int height) {
    const Rect vp = camera.viewport;
    // Edges are rounded, not sizes, so cameras side by side share an edge. With a width of 1281,
    // the left half ends at lround(640.5) = 641 and the right half starts there, giving 641 and
    // 640 pixels with no gap or overlap.
    const int x0 = static_cast<int>(std::lround(std::clamp(vp.x, 0.0f, 1.0f) * width));
    const int y0 = static_cast<int>(std::lround(std::clamp(vp.y, 0.0f, 1.0f) * height));
    const int x1 = static_cast<int>(std::lround(std::clamp(vp.x + vp.width, 0.0f, 1.0f) * width));
    const int y1 = static_cast<int>(std::lround(std::clamp(vp.y + vp.height, 0.0f, 1.0f) * height));
    if (x1 <= x0 || y1 <= y0) return;
    gl::Viewport(x0, y0, x1 - x0, y1 - y0);
    gl::Scissor(x0, y0, x1 - x0, y1 - y0);
    // glClear ignores the viewport but obeys the scissor and the depth mask, so the scissor keeps
    // the clears below inside this camera's part.
    gl::Enable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    if (camera.clearColor) {
        const Color c = camera.backgroundColor;
        gl::ClearColor(c.r, c.g, c.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Colour from earlier cameras stays, but their depth must go or it would hide this
        // camera's meshes.
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }

    const Mat4 viewProjection = camera.ViewProjectionMatrix();
    const Mat4 view = camera.WorldToCameraMatrix();
    const auto planes = camera.FrustumPlanes();
    const Vec3 eye = camera.transform().Position();

    opaque.clear();
    blended.clear();
    for (MeshRenderer* renderer : scene.FindComponents<MeshRenderer>()) {
        if (!renderer->Enabled() || !InMask(camera.cullingMask, renderer->sceneObject().Layer())) continue;
        const Mat4 model = renderer->transform().LocalToWorldMatrix();
        for (const MeshRenderer::Piece& piece : renderer->Pieces()) {
            // Fetched before the culling test because the local bounds come with the cached mesh.
            const GpuMesh& gpu = cache.MeshFor(*piece.shape);
            if (gpu.count == 0) continue;
            const Mat4 world = model * piece.local;
            const Material& material = renderer->MaterialAt(piece.material);
            Bounds bounds = TransformBounds(gpu.bounds, world);
            // Waves lift the surface above its flat mesh.
            if (material.water) bounds.extents.y += std::fabs(material.waveHeight);
            if (!Camera::TestPlanesAABB(planes, bounds)) continue;
            const float depth = view.MultiplyPoint(bounds.center).z;
            (material.transparent ? blended : opaque).push_back({&gpu, &material, world, depth});
        }
    }
    // Farthest first, so that nearer surfaces blend over those behind: depths 5, 12, 8 are drawn
    // as 12, 8, 5. Equal depths keep the order they were gathered in.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

    const DirectionalLight* light = nullptr;
    // The first enabled light in the order found is the one used; others have no effect.
    for (DirectionalLight* l : scene.FindComponents<DirectionalLight>())
        if (l->Enabled()) {
            light = l;
            break;
        }
    const RenderSettings& settings = RenderSettings::For(scene);

    gl::UseProgram(meshProgram);
    gl::UniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, viewProjection.m);
    gl::Uniform1i(mesh.texture, 0);
    gl::Uniform1f(mesh.time, static_cast<float>(Time::time));
    // Without a light, lit materials show only the ambient light.
    const Vec3 lightDirection = light ? light->Direction() : Vec3{0.0f, -1.0f, 0.0f};
    const Color lightColor = light ? light->color : Color{0.0f, 0.0f, 0.0f, 1.0f};
    const float intensity = light ? light->intensity : 0.0f;
    gl::Uniform3f(mesh.lightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
    gl::Uniform3f(mesh.lightColor, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
    gl::Uniform3f(mesh.ambient, settings.ambientColor.r, settings.ambientColor.g, settings.ambientColor.b);
    gl::Uniform3f(mesh.cameraPosition, eye.x, eye.y, eye.z);
    gl::Uniform1i(mesh.fog, settings.fog ? 1 : 0);
    gl::Uniform3f(mesh.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    gl::Uniform2f(mesh.fogRange, settings.fogStart, settings.fogEnd);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    // Opaque pieces go first and write depth, so that blended pieces and particles behind them
    // fail the depth test.
    gl::Disable(GL_BLEND);
    DrawItems(opaque);

    gl::Enable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so that an opaque target stays opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where source alpha as the factor would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against depth but do not write it, or one would cut out others
    // drawn later behind it. The particles are drawn under the same setting.
    gl::DepthMask(GL_FALSE);
    DrawItems(blended);

    gl::Disable(GL_CULL_FACE);
    DrawParticles(scene, camera, viewProjection);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_SCISSOR_TEST);
}

// Puts the particles of all systems this camera sees into one list, so that overlapping systems
// sort among each other, and streams them as one draw. Relies on the blending and depth state
// DrawCamera has set.
void GLRenderer::State::DrawParticles(Scene& scene, Camera& camera, const Mat4& viewProjection) {
    struct Quad {
        // Points into the system's own list, which must not change until the vertices are written.
        const ParticleSystem::Particle* particle;
        float depth;
    };
    std::vector<Quad> quads;
    const Mat4 view = camera.WorldToCameraMatrix();
    for (ParticleSystem* system : scene.FindComponents<ParticleSystem>()) {
        if (!system->Enabled() || !InMask(camera.cullingMask, system->sceneObject().Layer())) continue;
        for (const ParticleSystem::Particle& p : system->Particles())
            if (p.size > 0.0f && p.color.a > 0.0f) quads.push_back({&p, view.MultiplyPoint(p.position).z});
    }
    if (quads.empty()) return;
    std::stable_sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) { return a.depth > b.depth; });

    // Quads face the camera: they span its right and up axes.
    const Vec3 right = camera.transform().Right(), up = camera.transform().Up();
    streamData.clear();
    // Six vertices a quad, as its two triangles are drawn without indices, and nine floats a
    // vertex: position 3, corner 2, colour 4. A hundred particles take 5400 floats. The layout
    // given to stream.Fill must list the same split.
    streamData.reserve(quads.size() * 6 * 9);
    const Vec2 corners[6] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const Quad& q : quads) {
        const ParticleSystem::Particle& p = *q.particle;
        const float half = p.size * 0.5f;
        for (const Vec2& c : corners) {
            const Vec3 at = p.position + right * (c.x * half) + up * (c.y * half);
            streamData.insert(streamData.end(),
                              {at.x, at.y, at.z, c.x, c.y, p.color.r, p.color.g, p.color.b, p.color.a});
        }
    }
    gl::UseProgram(particleProgram);
    gl::UniformMatrix4fv(particleViewProjection, 1, GL_FALSE, viewProjection.m);
    const int layout[] = {3, 2, 4};
    stream.Fill(streamData, layout, 3);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() * 6));
}

// The cameras by depth, each into its viewport of a target of w x h pixels.
void GLRenderer::State::DrawScene(Scene& scene, int w, int h) {
    gl::Viewport(0, 0, w, h);
    // The scissor and the masks limit what glClear touches, so leftovers of an earlier pass are
    // reset first. The clear covers the whole target, so areas outside the cameras come out black
    // instead of stale.
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    std::vector<Camera*> cameras;
    for (Camera* camera : scene.FindComponents<Camera>())
        if (camera->Enabled()) cameras.push_back(camera);
    // Lower depth first, so a camera of higher depth draws on top; equal depths keep the order
    // found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras) DrawCamera(scene, *camera, w, h);
}

// The frame's path, in as few full-screen passes as the platform allows, every
// attachment that is not read again invalidated before its pass ends:
// - at the full scale on a window that multisamples: one pass, straight into the window;
// - at the full scale otherwise: the multisampled target, resolved straight to the screen;
// - below the full scale: the scene into the small multisampled target, resolved into a
//   texture, which the screen's pass spreads over the screen under the UI, so the UI
//   keeps every pixel.
void GLRenderer::State::DrawFrame(Scene& scene, int samples) {
    const int w = width, h = height;
    const GLuint screen = present ? 0 : offscreen.fbo;
    const bool screenSmooth = present && windowSamples > 1, screenDepth = present && windowDepth;
    // In ES a multisampled resolve needs the same format on both sides, so the target drops alpha
    // when the window has none.
    const GLenum windowColor = present && !windowAlpha ? GL_RGB8 : GL_RGBA8;
    // The screen's own attachments that no pass reads after this frame.
    auto invalidateScreen = [&] {
        if (!present) return;
        if (windowDepth && windowStencil)
            Invalidate(0, {GL_DEPTH, GL_STENCIL});
        else if (windowDepth)
            Invalidate(0, {GL_DEPTH});
    };

    // Drawing straight into the window needs its depth buffer. A multisampled window takes this
    // route even when one sample is asked for; a single-sampled one only when no smoothing is
    // wanted. Not presenting leaves screenDepth false and rules it out.
    if (scale >= 1.0f && screenDepth && (screenSmooth || samples <= 1)) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, screen);
        DrawScene(scene, w, h);
        ui.Draw(scene, w, h, cache, stream);
        invalidateScreen();
        return;
    }
    if (scale >= 1.0f) {
        if (!Ensure(sceneTarget, w, h, samples, windowColor, false, true)) {
            Log::Error("renderer: multisampling is not available here; drawing without it");
            // Makes Draw clamp later requests to 1, so the refused kind is not tried and logged
            // again every frame.
            maxSamples = samples = 1;
            Ensure(sceneTarget, w, h, 1, windowColor, false, true);
        }
        gl::BindFramebuffer(GL_FRAMEBUFFER, sceneTarget.fbo);
        DrawScene(scene, w, h);
        ui.Draw(scene, w, h, cache, stream);
        // The blit copies colour only, so depth can go now. This comes before the two binds
        // because Invalidate may replace both of them.
        Invalidate(sceneTarget.fbo, {GL_DEPTH_STENCIL_ATTACHMENT});
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.fbo);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
        // Resolves the samples into one colour per pixel. A multisampled blit cannot scale, so
        // both rectangles are the same size.
        gl::BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        invalidateScreen();
        Invalidate(sceneTarget.fbo, {GL_COLOR_ATTACHMENT0});
        return;
    }

    // 1280 x 720 at a scale of 0.75 gives 960 x 540. The floor of 1 keeps a tiny screen from
    // rounding down to an empty target.
    const int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
    GLuint image = 0;
    if (samples > 1) {
        if (!Ensure(sceneTarget, sw, sh, samples, GL_RGBA8, false, true)) {
            Log::Error("renderer: multisampling is not available here; drawing without it");
            maxSamples = samples = 1;
        }
    }
    // Tested again because a refusal above drops samples to 1, which leads to the branch that
    // draws into a texture without a resolve.
    if (samples > 1) {
        Ensure(resolved, sw, sh, 1, GL_RGBA8, true, false);
        gl::BindFramebuffer(GL_FRAMEBUFFER, sceneTarget.fbo);
        DrawScene(scene, sw, sh);
        Invalidate(sceneTarget.fbo, {GL_DEPTH_STENCIL_ATTACHMENT});
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.fbo);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
        gl::BlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        Invalidate(sceneTarget.fbo, {GL_COLOR_ATTACHMENT0});
        image = resolved.color;
    } else {
        Ensure(sceneTarget, sw, sh, 1, GL_RGBA8, true, true);
        gl::BindFramebuffer(GL_FRAMEBUFFER, sceneTarget.fbo);
        DrawScene(scene, sw, sh);
        Invalidate(sceneTarget.fbo, {GL_DEPTH_STENCIL_ATTACHMENT});
        image = sceneTarget.color;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, screen);
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    // Cleared, so that a tiled GPU starts the pass without loading the last frame.
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The image goes first and covers the screen, then the UI is drawn over it at the full w x h.
    ui.DrawImage(image, w, h, stream);
    ui.Draw(scene, w, h, cache, stream);
    invalidateScreen();
}

// Returns null on failure, with error telling why. A state whose Init failed is released here,
// since no GLRenderer exists whose destructor would do it.
std::unique_ptr<GLRenderer> GLRenderer::Create(ProcLoader loader, std::string& error) {
    const char* missing = nullptr;
    if (!loader || !gl::Load(loader, missing)) {
        error = std::string("the OpenGL context has no ") + (missing ? missing : "loader");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    if (!state->Init(error)) {
        state->Release();
        return nullptr;
    }
    return std::unique_ptr<GLRenderer>(new GLRenderer(std::move(state)));
}

GLRenderer::GLRenderer(std::unique_ptr<State> s) : state(std::move(s)) {}

GLRenderer::~GLRenderer() { state->Release(); }

// Takes effect at the next Draw. ReadPixels reads the flag too, so it must stay unchanged from a
// Draw until its pixels are read.
void GLRenderer::SetPresent(bool present) { state->present = present; }

// Gives what is available, not what the scene asks for. The second value can fall to 1 once a
// multisampled target has been refused.
int GLRenderer::Samples() const {
    return state->present && state->windowSamples > 1 ? state->windowSamples : state->maxSamples;
}

float GLRenderer::RenderScale() const { return state->scale; }

void GLRenderer::Draw(Scene& scene) {
    State& s = *state;
    const RenderSettings& settings = RenderSettings::For(scene);
    s.chooser.SetSettings(settings.RenderScale());
    // Seconds allowed per frame: a target rate of 50 gives 0.02. Without a target rate the chooser
    // gets 0.
    const float budget = Time::targetFrameRate > 0 ? 1.0f / static_cast<float>(Time::targetFrameRate) : 0.0f;
    s.scale = s.chooser.Frame(Time::unscaledDeltaTime, budget);
    // A target of no size cannot be made, so a screen reported as 0 wide or high counts as 1.
    s.width = std::max(Input::ScreenWidth(), 1);
    s.height = std::max(Input::ScreenHeight(), 1);
    // Must come before DrawFrame, which takes offscreen.fbo as its screen.
    if (!s.present) s.Ensure(s.offscreen, s.width, s.height, 1, GL_RGBA8, false, false);
    s.cache.ForgetDeadTextures();
    // A request of 8 with maxSamples 4 gives 4, and a request of 0 gives 1.
    s.DrawFrame(scene, std::clamp(settings.multisamples, 1, s.maxSamples));
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::BindVertexArray(0);
    s.drawn = true;
    if (const GLenum e = gl::GetError(); e != GL_NO_ERROR) {
        // Holds the last code logged, so an error that repeats each frame is logged once. Being
        // static, it is shared by all renderers.
        static GLenum reported = GL_NO_ERROR;
        if (e != reported) Log::Error("renderer: OpenGL error " + std::to_string(e) + " while drawing a frame");
        reported = e;
    }
}

// Gives the last frame as RGBA bytes, top row first, or false before the first Draw. When
// presenting, call it before the window swaps.
bool GLRenderer::ReadPixels(Screenshot& out) const {
    const State& s = *state;
    if (!s.drawn) return false;
    out.width = s.width;
    out.height = s.height;
    out.rgba.assign(static_cast<size_t>(s.width) * s.height * 4, 0);
    // The window's back buffer holds the frame until the swap; one that multisamples is
    // resolved by the read.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, s.present ? 0 : s.offscreen.fbo);
    // Only for the window: a framebuffer object reads from its first colour attachment by default
    // and does not accept GL_BACK.
    if (s.present) gl::ReadBuffer(GL_BACK);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(out.rgba.size());
    gl::ReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(s.width) * 4;
    // GL's first row is the bottom one. With a height of 3, output row 0 comes from row 2, row 1
    // from row 1 and row 2 from row 0.
    for (int y = 0; y < s.height; ++y)
        std::memcpy(out.rgba.data() + y * row, bottomUp.data() + (s.height - 1 - y) * row, row);
    // Alpha is the fourth byte of each pixel, hence the start at 3; setting it to 255 makes the
    // picture opaque whatever blending left there.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

} // namespace engine
