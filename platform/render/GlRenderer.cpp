/*
 * Draws a scene and its UI with OpenGL, one frame for each render() call; open() must have
 * succeeded first, with the GL context current. collectScene turns the components into sorted
 * lists, and drawPasses draws those as opaque meshes, background, shadows and blended items, in
 * that order, since each pass relies on depths or GL state left by the one before. Without
 * multisampling, drawScene may instead show a kept picture of the items that stay the same and
 * redraw only the boxes that changed. Rectangles worked out in view pixels also let large flat
 * surfaces skip pixels that nearer ones hide.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryCount.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextFit.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserPage.h"
#endif

namespace discup {
namespace {

// The key light comes from the upper left, in front of the table (the camera's side, -z).
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(-0.45f, 0.55f, -1.0f));
const glm::vec3 kLightColor(0.86f, 0.83f, 0.78f);
const glm::vec3 kSkyColor(0.36f, 0.39f, 0.46f);
const glm::vec3 kGroundColor(0.16f, 0.15f, 0.14f);
constexpr float kShadowAlpha = 0.5f;
constexpr float kVignette = 0.32f;
constexpr int kWantedSamples = 4;

// Searches the renderer's name for those of known software rasterisers. A null name counts as
// empty and so as a GPU. The answer turns off multisampling and is passed on to the mesh and
// texture cache.
bool softwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = renderer ? renderer : "";
#ifdef __EMSCRIPTEN__
    name += " " + browserGpuName();  // WebGL's own name hides the renderer under it
#endif
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("Software") != std::string::npos || name.find("SwiftShader") != std::string::npos;
}

// Multisampling wanted: 4x on a GPU; none on a software renderer (llvmpipe spends about 5 ms a
// 720 p frame on it). DISCUP_MSAA=N in the environment asks for N samples either way.
int wantedSamples(bool software) {
    // The variable wins over the renderer check. atoi gives 0 for text that is not a number, so
    // such a value turns multisampling off. ensureTargets later lowers the number to what the
    // driver allows and treats anything under 2 as none.
    if (const char* forced = std::getenv("DISCUP_MSAA")) return std::clamp(std::atoi(forced), 0, 16);
    return software ? 0 : kWantedSamples;
}

// Decides which list a mesh joins. Opaque ones are drawn nearest first, write depth and can hide
// others; the rest are blended farthest first. The 0.999 leaves room for rounding in an alpha
// meant to be 1.
bool isTransparent(const Material& m, const GpuTexture& t) { return m.color.a < 0.999f || t.hasAlpha; }

bool drawable(const GameObject& o) { return !o.destroyed() && o.activeInHierarchy(); }

// Keeps empty lines, so that blank rows still take up height in drawLines: "a\n\nb" gives "a", ""
// and "b". A newline at the end adds an empty last line, and empty text gives one empty line,
// never an empty list.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// One unit wide and centred on the origin, so that a scale by the wanted size and a move to the
// wanted centre place it. Texture v runs upwards from 0 at the bottom edge.
MeshData unitQuadGeometry() {
    MeshData g;
    const glm::vec3 n(0, 0, -1);
    g.vertices = {{{-0.5f, -0.5f, 0}, n, {0, 0}},
                  {{0.5f, -0.5f, 0}, n, {1, 0}},
                  {{0.5f, 0.5f, 0}, n, {1, 1}},
                  {{-0.5f, 0.5f, 0}, n, {0, 1}}};
    g.indices = {0, 1, 2, 0, 2, 3};
    return g;
}

// The unit quad with its corners cut: an octagon around the circle of radius 0.5 that a shadow
// blob fills (its alpha is zero outside), a sixth fewer pixels shaded.
MeshData blobGeometry() {
    MeshData g;
    const glm::vec3 n(0, 0, -1);
    // About 0.207. The cut from (0.5, 0.207) to (0.207, 0.5) lies on x + y = 0.707, which is 0.5
    // from the centre, so the cut sides touch the circle without entering it, just as the uncut
    // ones do.
    const float c = 0.5f * std::tan(glm::radians(22.5f));  // where the cut meets the quad's edge
    const glm::vec2 ring[8] = {{0.5f, -c}, {0.5f, c},   {c, 0.5f},   {-c, 0.5f},
                               {-0.5f, c}, {-0.5f, -c}, {-c, -0.5f}, {c, -0.5f}};
    for (const glm::vec2& p : ring) g.vertices.push_back({{p.x, p.y, 0.0f}, n, p + 0.5f});
    // A fan around the first corner: i runs from 1 to 6 and gives 6 triangles, 18 indices. It
    // works because the octagon is convex.
    for (std::uint32_t i = 1; i + 1 < 8; ++i) g.indices.insert(g.indices.end(), {0, i, i + 1});
    return g;
}

// The usual 2.2 power in place of the exact sRGB curve. Negative parts are raised to 0 first,
// because pow is undefined for a negative base.
glm::vec3 srgbToLinear(glm::vec3 c) { return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f)); }
glm::vec3 linearToSrgb(glm::vec3 c) { return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(1.0f / 2.2f)); }

// Front faces wind counter-clockwise; a mirroring transform turns the winding round.
void frontFaceFor(const glm::mat4& model) { glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW); }

}  // namespace

// Makes GL calls, so the context has to be current still when the renderer is destroyed. The zero
// checks cover an open() that failed before the arrays were made. The figures are read from a
// sorted copy: with 10 frames the median is entry 5 and the 90th percentile entry 9, and both
// indices stay in range for any list that is not empty.
GlRenderer::~GlRenderer() {
    if (!fragmentsPerPixel_.empty()) {
        std::vector<double> f = fragmentsPerPixel_;
        std::sort(f.begin(), f.end());
        char line[128];
        std::snprintf(line, sizeof line,
                      "Fragments shaded: median %.3f per pixel over %zu frames (90th percentile %.3f)", f[f.size() / 2],
                      f.size(), f[f.size() * 9 / 10]);
        Log::info(line);
    }
    if (statsOn_) glDeleteQueries(kStatQueries, statQueries_);
    releaseMesh(unitQuad_);
    releaseMesh(blob_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (trailVao_) glDeleteVertexArrays(1, &trailVao_);
    gl::deleteBuffer(trailVbo_);
    if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
    if (still_.fbo) glDeleteFramebuffers(1, &still_.fbo);
    gl::deleteTexture(still_.color);
    gl::deleteRenderbuffer(msaaColor_);
    gl::deleteRenderbuffer(msaaDepth_);
}

// Fails only when a shader program does not build, and the first failure stops the rest from being
// built. A font that cannot be opened is logged and leaves textReady_ false, which the text
// drawing methods test before they use text_.
bool GlRenderer::open(const std::string& fontPath, std::string& error) {
    if (!mesh_.build("mesh", shaders::meshVertex, shaders::meshFragment, error) ||
        !quad_.build("quad", shaders::quadVertex, shaders::quadFragment, error) ||
        !trail_.build("trail", shaders::trailVertex, shaders::trailFragment, error) ||
        !screen_.build("screen", shaders::screenVertex, shaders::screenFragment, error))
        return false;
    unitQuad_ = uploadMesh(unitQuadGeometry());
    blob_ = uploadMesh(blobGeometry());
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &trailVao_);
    glGenBuffers(1, &trailVbo_);
    glBindVertexArray(trailVao_);
    // Must be bound before the attribute pointers are set: each glVertexAttribPointer call records
    // the buffer bound at that moment in the vertex array. drawTrail later refills this same
    // buffer, so the pointers stay valid.
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(TrailPath::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(TrailPath::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(TrailPath::Vertex, color)));
    glBindVertexArray(0);

    const char* stats = std::getenv("DISCUP_FRAME_STATS");
    // On when the variable is set, not empty and not "0". The check that follows can still turn it
    // off, and beginFrameStats and endFrameStats then do nothing.
    statsOn_ = stats && *stats && std::string(stats) != "0";
    // A desktop measuring tool: OpenGL ES has no pipeline statistics.
    if (statsOn_ && (!gl::isDesktop() || !gl::hasExtension("GL_ARB_pipeline_statistics_query"))) {
        Log::info("No fragment statistics: GL_ARB_pipeline_statistics_query is missing");
        statsOn_ = false;
    }
    if (statsOn_) glGenQueries(kStatQueries, statQueries_);

    const bool software = softwareRenderer();
    if (software) Log::info("Software renderer: multisampling and anisotropic filtering off");
    wanted_ = wantedSamples(software);
    cache_ = std::make_unique<GpuCache>(!software);
    std::string fontError;
    textReady_ = text_.open(fontPath, fontError);
    if (!textReady_) Log::error("No text will be drawn: " + fontError);
    return true;
}

// The multisampled picture's format. OpenGL ES (and WebGL) resolve it onto the window only when
// the formats match, and a window may have no alpha (a 24-bit X visual, a browser's canvas).
GLenum GlRenderer::pictureFormat() {
    if (gl::isDesktop()) return GL_RGBA8;
    // Starts at 8 so that a query which fails, and leaves the value untouched, picks the format
    // with alpha. Framebuffer 0 stays bound afterwards, so ensureTargets binds its own only after
    // it has asked for the format.
    GLint alpha = 8;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

// Makes or resizes the multisampled buffers and does nothing while the size stays the same. A
// negative samples_ means multisampling was given up, and nothing here tries it again, whatever
// the size. msaaFbo_ is then 0, and the rest of the class takes that to mean drawing straight into
// the window.
void GlRenderer::ensureTargets(int width, int height) {
    if (width == targetWidth_ && height == targetHeight_ && (msaaFbo_ || samples_ < 0)) return;
    targetWidth_ = width;
    targetHeight_ = height;
    if (samples_ < 0) return;  // multisampling was found unusable: draw straight to the window
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Example: 4 wanted where the driver offers 2 gives 2. One sample or none would bring the cost
    // of a second picture without smoother edges, so anything under 2 counts as none.
    const int samples = std::min(wanted_, static_cast<int>(most));
    if (samples < 2) {
        samples_ = -1;
        return;
    }
    if (!msaaFbo_) {
        glGenFramebuffers(1, &msaaFbo_);
        glGenRenderbuffers(1, &msaaColor_);
        glGenRenderbuffers(1, &msaaDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, pictureFormat(), width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    // Both 4 bytes a sample.
    const std::size_t sampled = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 *
                                static_cast<std::size_t>(std::max(1, samples));
    MemoryCount::gpuStorage(MemoryCount::Gpu::Renderbuffer, msaaColor_, sampled);
    MemoryCount::gpuStorage(MemoryCount::Gpu::Renderbuffer, msaaDepth_, sampled);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::info("Multisampling unavailable; drawing without it");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &msaaFbo_);
        gl::deleteRenderbuffer(msaaColor_);
        gl::deleteRenderbuffer(msaaDepth_);
        // glDeleteFramebuffers leaves the variable as it was, so it is zeroed by hand: render()
        // and drawScene() choose their way of drawing by testing it.
        msaaFbo_ = 0;
        samples_ = -1;
        return;
    }
    samples_ = samples;
}

void GlRenderer::beginFrameStats() {
#ifndef DISCUP_GLES3_DIRECT
    if (!statsOn_) return;
    // The queries form a ring. Before a slot is used again, the result it holds from kStatQueries
    // frames ago is read. Asking for a query result waits until the GPU has it, and one that old
    // is likely to be ready, whereas reading the current frame's count would hold up the frame.
    GLuint q = statQueries_[frame_ % kStatQueries];
    if (frame_ > kStatQueries) {
        GLuint64 fragments = 0;
        glGetQueryObjectui64v(q, GL_QUERY_RESULT, &fragments);
        const double pixels = static_cast<double>(Screen::width()) * static_cast<double>(Screen::height());
        fragmentsPerPixel_.push_back(static_cast<double>(fragments) / pixels);
    }
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, q);
#endif
}

// Closes the query that beginFrameStats opened. Only one query of a kind can be active at a time,
// so the two calls must stay paired, one of each per frame.
void GlRenderer::endFrameStats() {
#ifndef DISCUP_GLES3_DIRECT
    if (statsOn_) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
#endif
}

// frame_ goes up first because the query ring, the trails and steady_ all use it to tell this
// frame's entries from older ones. Without a main camera only the default background and the UI
// are drawn.
void GlRenderer::render(Scene& scene) {
    ++frame_;
    beginFrameStats();
    const int width = Screen::width(), height = Screen::height();
    // The view may be a part of the window (a safe-area inset, a letterbox): the rest stays black.
    // Without multisampling the view is drawn straight into its place in the window. OpenGL ES
    // resolves a multisampled picture only onto the same rectangle, so there the view is drawn at
    // its place in a picture as large as the window's corner up to it.
    const glm::ivec2 place(Screen::originX(), Screen::originY());
    const bool resolveInPlace = !gl::isDesktop();
    // Example: a 1200 x 720 view placed 40 pixels from the left. On OpenGL ES the picture is 1240
    // x 720 and the view is drawn at x = 40 in it; on desktop the picture is 1200 x 720, the view
    // is drawn at 0, and the final copy moves it to 40.
    ensureTargets(width + (resolveInPlace ? place.x : 0), height + (resolveInPlace ? place.y : 0));
    // glClear leaves the depths alone while the depth mask is off, so the mask is switched on
    // before anything is cleared.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::ivec2 origin = msaaFbo_ && !resolveInPlace ? glm::ivec2(0) : place;
    if (msaaFbo_) {
        // The final copy fills only the view's rectangle, so the window around it has to be
        // cleared here. Without multisampling the clear further down does this, since glClear is
        // not limited by the viewport.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::clear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glViewport(origin.x, origin.y, width, height);
    origin_ = origin;
    gl::clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);

    const Camera* camera = Camera::main();
    const glm::vec2 viewport(static_cast<float>(width), static_cast<float>(height));
    // Uniform values belong to one program, so each of the four needs its own copy, and each has
    // to be in use while it is set.
    for (GlShader* sh : {&mesh_, &quad_, &trail_, &screen_}) {
        sh->use();
        sh->set("uViewport", viewport);
        sh->set("uOrigin", glm::vec2(origin));
        sh->set("uVignette", kVignette);
    }
    if (camera)
        drawScene(scene, *camera);
    else
        drawBackground(nullptr, width, height);
    quad_.use();
    // The quad program draws both the scene's shadows and the UI. Its vignette is switched off
    // between the two so that the UI is not darkened towards the edges.
    quad_.set("uVignette", 0.0f);
    drawUi(scene, width, height);

    if (msaaFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl::blitFramebuffer(origin.x, origin.y, origin.x + width, origin.y + height, place.x, place.y, place.x + width,
                            place.y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    endFrameStats();
    text_.endFrame();
    // Drops the history of trails that collectScene did not meet in this frame, because they were
    // destroyed, disabled or inactive. The keys are component addresses, so an entry kept too long
    // could be taken for that of a new trail at the same address. A trail that is enabled again
    // starts afresh.
    for (auto it = trails_.begin(); it != trails_.end();)
        it = it->second.seenFrame == frame_ ? std::next(it) : trails_.erase(it);
    steady_.forgetUnseen(frame_);
}

void GlRenderer::drawBackground(const Camera* camera, int width, int height) {
    const glm::vec3 bg = camera ? glm::vec3(camera->backgroundColor) : glm::vec3(0.1f, 0.12f, 0.16f);
    const glm::vec3 lin = srgbToLinear(bg);
    // At the far plane, after the opaque meshes: only pixels nothing covers are shaded.
    glEnable(GL_DEPTH_TEST);
    // The background lies exactly at the depth the buffer is cleared to, so a strict less-than
    // test would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    screen_.use();
    screen_.set("uTop", linearToSrgb(lin * 1.35f + glm::vec3(0.004f)));
    screen_.set("uBottom", linearToSrgb(lin * 0.62f));
    screen_.set("uAspect", static_cast<float>(width) / static_cast<float>(height));
    // There are no vertex attributes, but a core profile still needs a vertex array bound to draw.
    // The vertex shader has only the vertex number to place the three corners with.
    glBindVertexArray(emptyVao_);
    gl::drawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

GlRenderer::View GlRenderer::viewOf(const Camera& camera) const {
    View v{camera};
    v.view = camera.viewMatrix();
    v.viewProjection = camera.projectionMatrix() * v.view;
    v.position = camera.transform().position();
    v.forward = camera.transform().forward();
    v.size = glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return v;
}

std::optional<GlRenderer::ScreenRect> GlRenderer::screenRectOf(const DrawItem& item, const View& view) {
    // Only the content library's quad (flat) and box (its near face): front faces towards local -z.
    const std::string& name = static_cast<const MeshRenderer*>(item.what)->mesh;
    // Other shapes do not fill the rectangle around them, so treating them as rectangles would
    // hide pixels that are really in view. The name is read through a cast to MeshRenderer, so the
    // item must be a mesh.
    if (name != "quad" && name != "box") return std::nullopt;
    const GpuMesh& m = *item.mesh;
    const glm::vec3 normal = glm::inverseTranspose(glm::mat3(item.model)) * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 toCamera = view.camera.orthographic ? -view.forward : view.position - glm::vec3(item.model[3]);
    // A face turned away is culled and draws nothing, so it must not count as hiding anything. In
    // perspective the direction runs from the object to the camera; an orthographic camera looks
    // the same way everywhere, so its reversed forward serves.
    if (glm::dot(normal, toCamera) <= 0.0f) return std::nullopt;  // seen from behind: culled
    glm::vec4 world[4];
    for (int k = 0; k < 4; ++k)
        world[k] = item.model * glm::vec4((k & 1) ? m.boundsMax.x : m.boundsMin.x,
                                          (k & 2) ? m.boundsMax.y : m.boundsMin.y, m.boundsMin.z, 1.0f);
    return squareOnRect(world, (view.view * world[0]).z, view, name == "quad");
}

// Projects four world corners to view pixels and gives a rectangle only if they lie at one depth,
// beyond the near plane, with edges along the screen's axes. On a 1280 pixel wide view, a clip x /
// w of 0 lands on pixel 640. A null result simply means that no cutting is done with this shape.
std::optional<GlRenderer::ScreenRect> GlRenderer::squareOnRect(const glm::vec4 (&world)[4], float depth,
                                                               const View& view, bool flat) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    glm::vec2 corners[4];
    for (int k = 0; k < 4; ++k) {
        const float z = (view.view * world[k]).z;
        // The allowed difference grows with distance, as float error does: 0.0001 up to a depth of
        // 1, and 0.002 at a depth of 20.
        if (std::abs(z - depth) > 1e-4f * std::max(1.0f, std::abs(depth)) || z <= view.camera.nearClip)
            return std::nullopt;
        const glm::vec4 clip = view.viewProjection * world[k];
        corners[k] = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * view.size;
        lo = glm::min(lo, corners[k]);
        hi = glm::max(hi, corners[k]);
    }
    // Facing the camera square on: every corner sits on the bounding box's corners.
    for (const glm::vec2& c : corners)
        if ((std::abs(c.x - lo.x) > 0.01f && std::abs(c.x - hi.x) > 0.01f) ||
            (std::abs(c.y - lo.y) > 0.01f && std::abs(c.y - hi.y) > 0.01f))
            return std::nullopt;
    return ScreenRect{lo, hi, depth, flat};
}

// Walks the scene once a frame and fills the lists that the passes read, however often those
// passes then run. An item's mesh and texture come first, then its hash, then its steadiness,
// because each step uses the one before.
void GlRenderer::collectScene(Scene& scene, const View& view, FrameLists& lists) {
    const double now = Time::time();
    auto depthKey = [&](const glm::vec3& p) {
        // Depth in whole thousandths of a unit: 12.3456 becomes 12346. Items that agree after
        // rounding truly tie, so sortOrder can settle them, and whole numbers keep the comparison
        // consistent, which sorting with a tolerance would not.
        return static_cast<long long>(std::llround((view.view * glm::vec4(p, 1.0f)).z * 1000.0f));
    };
    const PixelBox whole = view.whole();
    for (const auto& owned : scene.objects()) {
        GameObject& o = *owned;
        if (!drawable(o)) continue;
        const glm::mat4 model = o.transform().localToWorld();
        const glm::vec3 position = o.transform().position();
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
                const GpuMesh& m = cache_->mesh(r->mesh);
                const GpuTexture& t = cache_->texture(r->material.mainTexture);
                DrawItem item{DrawItem::Mesh, depthKey(position), r->sortOrder, r, model, &m, &t};
                item.hash = hashOf(item);
                item.steady = steady_.steady(r, item.hash, frame_);
                item.box = boxOf(m.boundsMin, m.boundsMax, model, view);
                if (r->castShadow) {
                    Shadow s = shadowOf(m, model);
                    // The shadow's shape comes only from the mesh and its transform, so it stays
                    // the same whenever the mesh does. It has no hash of its own, and showPicture
                    // adds its centre and radii to the signature instead.
                    s.steady = item.steady;
                    const glm::vec3 reach(s.radii, 0.0f);
                    s.box = boxOf(s.centre - reach, s.centre + reach, glm::mat4(1.0f), view);
                    lists.shadows.push_back(s);
                }
                if (isTransparent(r->material, t)) {
                    lists.transparent.push_back(item);
                } else {
                    // Worked out for opaque meshes only, because something seen through cannot
                    // hide what lies behind it.
                    item.rect = screenRectOf(item, view);
                    item.cover = coverOf(item, view);
                    lists.opaque.push_back(item);
                }
            } else if (auto* l = dynamic_cast<const TextLabel*>(c.get())) {
                if (l->text.empty()) continue;
                // An unsteady label carries a box as large as the view, which is over the limit in
                // changedParts, so a frame in which a label changes is drawn in full.
                DrawItem item{DrawItem::Label, depthKey(position), 0, l, model};
                item.hash = hashOf(item);
                item.steady = steady_.steady(l, item.hash, frame_);
                item.box = whole;  // its text's size is known only once drawn
                lists.transparent.push_back(item);
            } else if (auto* tr = dynamic_cast<const TrailRenderer*>(c.get())) {
                TrailEntry& e = trails_[tr];
                e.seenFrame = frame_;
                // The path is updated here, once a frame. drawTrail may run several times in one
                // frame, once for each changed box, and only reads it.
                e.path.update(*tr, position, now);
                DrawItem item{DrawItem::Trail, depthKey(position), 0, tr, model};
                glm::vec3 lo = position, hi = position;
                for (const TrailPath::Point& p : e.path.points()) {
                    lo = glm::min(lo, p.position);
                    hi = glm::max(hi, p.position);
                }
                // Half of the wider end, added in every direction, because the ribbon's width can
                // lie along any axis.
                const glm::vec3 reach(0.5f * std::max(tr->startWidth, tr->endWidth));
                item.box = boxOf(lo - reach, hi + reach, glm::mat4(1.0f), view);
                lists.transparent.push_back(item);  // never steady: it fades as time goes
            }
        }
    }
    // Opaque nearest first, so that hidden surfaces behind (the stands under the pitch) fail the
    // depth test; blended farthest first, ties broken by sortOrder.
    std::stable_sort(lists.opaque.begin(), lists.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depthKey < b.depthKey; });
    // The larger key is farther away and is drawn first. At equal depth the lower sortOrder comes
    // first, so the higher one ends up on top, and complete ties keep the scene's order.
    std::stable_sort(lists.transparent.begin(), lists.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depthKey != b.depthKey) return a.depthKey > b.depthKey;
        return a.sortOrder < b.sortOrder;
    });
}

GlRenderer::Shadow GlRenderer::shadowOf(const GpuMesh& m, const glm::mat4& model) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? m.boundsMax.x : m.boundsMin.x, (k & 2) ? m.boundsMax.y : m.boundsMin.y,
                               (k & 4) ? m.boundsMax.z : m.boundsMin.z);
        const glm::vec3 w(model * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    // Cast away from the light, a little past the footprint, on the plane under the object.
    const glm::vec2 half = 0.5f * glm::vec2(hi - lo);
    const float reach = (hi.z - lo.z) * 0.6f + 0.25f * std::min(half.x, half.y);
    // For each unit of reach the shadow moves 0.45 right and 0.55 down, away from the light.
    // Example: a box 1 x 1 and 0.5 deep has a reach of 0.3 + 0.125 = 0.425, so its shadow moves by
    // about (0.19, -0.23) and has radii of 0.625.
    const glm::vec2 fall = glm::vec2(-kLightDirection) / -kLightDirection.z * reach;
    const glm::vec2 mid = 0.5f * glm::vec2(lo + hi);
    // The larger z is the side away from the camera, where the object rests. The shadow is lifted
    // 0.004 towards the camera so that it passes the depth test against a surface at that depth.
    return {glm::vec3(mid + fall, hi.z - 0.004f), half * 1.25f};
}

// The conditions run in order: changedParts fills the boxes and says whether patching pays, and
// only then does showPicture put the steady items on the screen. If either refuses, nothing has
// been drawn yet and the full passes follow. An empty list of boxes leaves the picture as the
// whole scene.
void GlRenderer::drawScene(Scene& scene, const Camera& camera) {
    const View view = viewOf(camera);
    FrameLists lists;
    collectScene(scene, view, lists);
    const DrawItem* backdrop = coversScreen(lists.opaque, view);
    std::vector<PixelBox> changed;
    if (msaaFbo_ || !changedParts(lists, view, changed) || !showPicture(lists, view, backdrop)) {
        drawPasses(lists, view, backdrop, Pass{});
        return;
    }
    // The picture is in the view: every pass again where something changed.
    glEnable(GL_SCISSOR_TEST);
    for (const PixelBox& b : changed) {
        // glScissor takes a corner and a size, in window pixels, while the boxes hold two corners
        // in view pixels; hence the origin and the subtractions. Each box gets steady and changed
        // items alike, since a changed item may lie in front of a steady one or have just
        // uncovered it.
        glScissor(origin_.x + b.x0, origin_.y + b.y0, b.x1 - b.x0, b.y1 - b.y0);
        drawPasses(lists, view, backdrop, Pass{false, &b});
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawPasses(const FrameLists& lists, const View& view, const DrawItem* backdrop, const Pass& pass) {
    drawOpaquePass(lists, view, pass);
    if (!backdrop) drawBackground(&view.camera, static_cast<int>(view.size.x), static_cast<int>(view.size.y));
    drawShadowPass(lists, view, pass);
    drawTransparentPass(lists, view, pass);
}

// The one test the passes share: a steady-only pass leaves out changing items, and a pass with a
// region leaves out items whose box does not meet it. A pass with neither takes everything.
bool GlRenderer::takes(const Pass& pass, bool steady, const PixelBox& box) {
    if (pass.steadyOnly && !steady) return false;
    return !pass.region || pass.region->meets(box);
}

namespace {

// FNV-1a over the bytes of plain values.
struct Hasher {
    std::uint64_t value = 14695981039346656037ull;
    template <class T>
    void add(const T& v) {
        // Reads the value's bytes as they lie in memory, so it suits types without padding. A 0
        // and a -0 hash differently, which costs at most a needless redraw.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t i = 0; i < sizeof(T); ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    // Strings need this overload: the template would hash the string object itself, including its
    // pointer, and not the characters. The length goes in first, to set the text apart from the
    // fields hashed after it.
    void add(const std::string& text) {
        add(text.size());
        for (char c : text) add(c);
    }
};

}  // namespace

// Condenses an item into one number, which steady_ receives each frame and showPicture folds into
// the picture's signature. The component's address is part of it, so two equal items on different
// components differ. The view is left out because showPicture hashes it once for the whole
// picture.
std::uint64_t GlRenderer::hashOf(const DrawItem& item) {
    Hasher h;
    h.add(item.kind);
    h.add(item.what);
    h.add(item.model);
    h.add(item.sortOrder);
    if (item.kind == DrawItem::Mesh) {
        const auto& r = *static_cast<const MeshRenderer*>(item.what);
        h.add(item.mesh);
        h.add(item.texture);
        h.add(item.texture->id);  // a texture made again under its name
        h.add(r.material.color);
        h.add(r.material.unlit);
    } else if (item.kind == DrawItem::Label) {
        const auto& l = *static_cast<const TextLabel*>(item.what);
        h.add(l.text);
        h.add(l.color);
        h.add(l.characterSize);
        h.add(l.align);
        h.add(l.bold);
    }
    return h.value;
}

GlRenderer::PixelBox GlRenderer::boxOf(const glm::vec3& lo, const glm::vec3& hi, const glm::mat4& model,
                                       const View& view) {
    const PixelBox whole = view.whole();
    glm::vec2 a(1e30f), b(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const glm::vec4 clip = view.viewProjection * model *
                               glm::vec4((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z, 1.0f);
        // With w at or below zero the division would mirror the corner or blow it up, so the whole
        // view is taken as the box, which is too large but never too small.
        if (clip.w <= 1e-6f) return whole;  // reaches behind the camera
        const glm::vec2 p = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * view.size;
        a = glm::min(a, p);
        b = glm::max(b, p);
    }
    // Two pixels to spare on each side, for the rasteriser's edge rules and the 2x2 blocks it shades.
    PixelBox box{std::clamp(static_cast<int>(std::floor(a.x)) - 2, 0, whole.x1),
                 std::clamp(static_cast<int>(std::floor(a.y)) - 2, 0, whole.y1),
                 std::clamp(static_cast<int>(std::ceil(b.x)) + 2, 0, whole.x1),
                 std::clamp(static_cast<int>(std::ceil(b.y)) + 2, 0, whole.y1)};
    // The far edges are exclusive: a shape from x = 10.3 to 20.6 gives 8 to 23 with its margin.
    // One well off the screen is clamped to the same edge on both sides and becomes the empty box
    // here.
    if (box.x1 <= box.x0 || box.y1 <= box.y0) box = {};  // off the screen
    return box;
}

// Gathers the boxes of items that are not steady and returns whether patching them is cheaper than
// a full frame. The boxes are made disjoint so that blended items are not blended twice on one
// pixel and the sum of areas is a true pixel count.
bool GlRenderer::changedParts(const FrameLists& lists, const View& view, std::vector<PixelBox>& parts) {
    parts.clear();
    for (const DrawItem& o : lists.opaque)
        if (!o.steady) parts.push_back(o.box);
    for (const Shadow& s : lists.shadows)
        if (!s.steady) parts.push_back(s.box);
    for (const DrawItem& t : lists.transparent)
        if (!t.steady) parts.push_back(t.box);
    // Each pixel is drawn again once; a couple of dozen boxes at most.
    parts = disjointCover(std::move(parts), 24);
    // Drawing them again costs a few layers each: worth it only while they leave most pixels alone.
    long long area = 0;
    for (const PixelBox& p : parts) area += p.area();
    // On a 1280 x 720 view of 921,600 pixels, the boxes have to cover fewer than 368,640 of them.
    return static_cast<double>(area) < 0.4 * static_cast<double>(view.size.x) * static_cast<double>(view.size.y);
}

// Puts the steady part of the scene into the view, either by copying the kept picture when its
// signature still matches or by drawing it again and keeping a copy. Returns false only when the
// picture's framebuffer is unusable, and then nothing has been drawn.
bool GlRenderer::showPicture(const FrameLists& lists, const View& view, const DrawItem* backdrop) {
    Hasher h;
    for (const DrawItem& o : lists.opaque)
        if (o.steady) h.add(o.hash);
    for (const Shadow& s : lists.shadows)
        if (s.steady) {
            h.add(s.centre);
            h.add(s.radii);
        }
    for (const DrawItem& t : lists.transparent)
        if (t.steady) h.add(t.hash);
    // With a backdrop over the whole view the camera's colour is never drawn, so a change of it
    // must not make the picture be drawn again.
    h.add(backdrop ? glm::vec4(0.0f) : view.camera.backgroundColor);
    h.add(view.viewProjection);
    h.add(view.size);
    const int width = static_cast<int>(view.size.x), height = static_cast<int>(view.size.y);
    if (still_.color && !still_.broken && still_.width == width && still_.height == height &&
        still_.signature == h.value) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl::blitFramebuffer(0, 0, width, height, origin_.x, origin_.y, origin_.x + width, origin_.y + height,
                            GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }

    if (!still_.fbo) {
        glGenFramebuffers(1, &still_.fbo);
        glGenTextures(1, &still_.color);
    }
    if (still_.width != width || still_.height != height) {
        glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
        glBindTexture(GL_TEXTURE_2D, still_.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        MemoryCount::gpuStorage(MemoryCount::Gpu::Texture, still_.color,
                                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, still_.color, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // drawPasses below draws into whatever is bound, and the steady items have to go to the
        // window first.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        still_.width = width;
        still_.height = height;
        still_.broken = !complete;  // tried again only at another size
    }
    if (still_.broken) return false;
    // Drawn in the view itself, with the window's own depths (no second depth buffer), then
    // copied out; the depths are cleared again for what is drawn over it.
    drawPasses(lists, view, backdrop, Pass{true, nullptr});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, still_.fbo);
    gl::blitFramebuffer(origin_.x, origin_.y, origin_.x + width, origin_.y + height, 0, 0, width, height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clearing depths needs the mask on. Afterwards both ways out of this method leave the same
    // state, the steady picture in colour and the depths cleared, so drawScene can patch without
    // knowing which was taken.
    glDepthMask(GL_TRUE);
    gl::clear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    still_.signature = h.value;
    return true;
}

// Finds a flat opaque quad that fills the view, in which case drawPasses leaves the background
// out. The pointer refers into the list, so the list must not change while it is in use.
const GlRenderer::DrawItem* GlRenderer::coversScreen(const std::vector<DrawItem>& opaque, const View& view) {
    for (const DrawItem& item : opaque)
        if (item.rect && item.rect->flat && item.rect->lo.x <= 0.0f && item.rect->lo.y <= 0.0f &&
            item.rect->hi.x >= view.size.x && item.rect->hi.y >= view.size.y)
            return &item;
    return nullptr;
}

void GlRenderer::drawOpaquePass(const FrameLists& lists, const View& view, const Pass& pass) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    useMeshShader(view);
    // Opaque meshes show their front faces only (counter-clockwise; a mirroring transform turns
    // the winding round). Saves about 0.5 ms a frame on software GL.
    glEnable(GL_CULL_FACE);
    for (std::size_t i = 0; i < lists.opaque.size(); ++i) {
        // The index is kept because uncoveredParts must leave the item itself out when it looks
        // for nearer rectangles.
        const DrawItem& t = lists.opaque[i];
        if (!takes(pass, t.steady, t.box)) continue;
        frontFaceFor(t.model);
        // A flat backdrop is drawn only where the nearer opaque rectangles leave it in view: the
        // software renderer shades every covered pixel, hidden or not. (Within a region the
        // scissor box already holds it.)
        if (t.rect && t.rect->flat && !pass.region) {
            const std::vector<PixelBox> parts = uncoveredParts(lists.opaque, *t.rect, i, view, pass.steadyOnly);
            // If nearer items hide the quad entirely, parts is empty, this is true, and drawParts
            // draws nothing at all.
            if (worthCutting(*t.rect, parts, view)) {
                drawParts(t, parts);
                continue;
            }
        }
        drawMesh(t);
    }
    // Culling and winding are put back because later draws assume both faces and the usual
    // counter-clockwise order.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

namespace {

// The whole pixels whose centres a screen rectangle covers, with a little to spare.
GlRenderer::PixelBox coveredPixels(glm::vec2 lo, glm::vec2 hi) {
    // A pixel counts when its centre, at a half, is at least 0.02 inside the edge. From 10.0 to
    // 20.0 gives pixels 10 to 19; from 10.5 to 20.5 gives 11 to 19, as centres right on an edge
    // are given up. The margin errs towards smaller holes, since a pixel wrongly called covered
    // would be left undrawn.
    auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f + 0.02f)); };
    return {first(lo.x), first(lo.y), first(hi.x - 0.04f), first(hi.y - 0.04f)};
}

// Appends what remains of p once h is taken out, in pieces that do not overlap. Taking
// (20,30)-(60,50) from (0,0)-(100,100) leaves a strip below, one above and a piece on either side:
// 3000 + 5000 + 400 + 800 = 9200 pixels. A hole over all of p adds nothing, and an empty hole
// leaves p whole.
void subtract(const GlRenderer::PixelBox& p, const GlRenderer::PixelBox& h, std::vector<GlRenderer::PixelBox>& out) {
    if (h.x0 >= p.x1 || h.x1 <= p.x0 || h.y0 >= p.y1 || h.y1 <= p.y0) {
        out.push_back(p);
        return;
    }
    const int y0 = std::max(p.y0, h.y0), y1 = std::min(p.y1, h.y1);
    const GlRenderer::PixelBox bands[4] = {
        {p.x0, p.y0, p.x1, h.y0}, {p.x0, h.y1, p.x1, p.y1}, {p.x0, y0, h.x0, y1}, {h.x1, y0, p.x1, y1}};
    for (const auto& b : bands)
        if (b.x1 > b.x0 && b.y1 > b.y0) out.push_back(b);
}

}  // namespace

bool GlRenderer::worthCutting(const ScreenRect& r, const std::vector<PixelBox>& parts, const View& view) {
    long long seen = 0;
    for (const PixelBox& b : parts) seen += static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
    const glm::vec2 size = glm::min(r.hi, view.size) - glm::max(r.lo, glm::vec2(0.0f));
    // Cutting has to save more than a tenth of the pixels that lie inside the view: for a full
    // 1280 x 720 quad, fewer than 829,440 may remain. A rectangle outside the view has no area and
    // is never cut.
    return static_cast<float>(seen) < 0.9f * std::max(0.0f, size.x) * std::max(0.0f, size.y);
}

std::optional<GlRenderer::ScreenRect> GlRenderer::coverOf(const DrawItem& item, const View& view) {
    // The content library's round solids, seen straight along their axis by an orthographic camera.
    const std::string& name = static_cast<const MeshRenderer*>(item.what)->mesh;
    if (!view.camera.orthographic || (name != "disc" && name != "ball" && name != "cylinder")) return std::nullopt;
    // The solid's local z axis must point along the view, either way, to within about 0.8 degrees.
    // Tilted further, its outline would no longer be the circle that the square below assumes.
    if (std::abs(glm::dot(glm::normalize(glm::vec3(item.model[2])), view.forward)) < 0.9999f) return std::nullopt;
    const GpuMesh& m = *item.mesh;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? m.boundsMax.x : m.boundsMin.x, (k & 2) ? m.boundsMax.y : m.boundsMin.y,
                               (k & 4) ? m.boundsMax.z : m.boundsMin.z);
        const glm::vec3 w(item.model * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    // The square inside the footprint's circle (a little inside its polygon), at its nearest depth.
    const glm::vec3 mid = 0.5f * (lo + hi);
    // A square inside a circle has half a side of radius / sqrt(2). For a diameter of 1 that is
    // 0.354, and the 0.98 brings it to about 0.346, to stay inside the flat-sided outline of the
    // mesh.
    const float h = 0.98f * 0.5f * std::min(hi.x - lo.x, hi.y - lo.y) / std::sqrt(2.0f);
    const float nearZ = glm::dot(view.forward, lo) < glm::dot(view.forward, hi) ? lo.z : hi.z;
    // Shadow serves here only as a centre with two radii, so that the square goes through the same
    // projection and square-on test as a shadow does.
    return screenRectOf(Shadow{glm::vec3(mid.x, mid.y, nearZ), glm::vec2(h)}, view);
}

std::vector<GlRenderer::PixelBox> GlRenderer::uncoveredParts(const std::vector<DrawItem>& opaque, const ScreenRect& r,
                                                             std::size_t skip, const View& view, bool steadyOnly) {
    const int width = static_cast<int>(view.size.x), height = static_cast<int>(view.size.y);
    // Rounded outwards, unlike the holes, so that the scissor boxes never trim the rectangle's own
    // edge pixels.
    const PixelBox whole{std::clamp(static_cast<int>(std::floor(r.lo.x)), 0, width),
                         std::clamp(static_cast<int>(std::floor(r.lo.y)), 0, height),
                         std::clamp(static_cast<int>(std::ceil(r.hi.x)), 0, width),
                         std::clamp(static_cast<int>(std::ceil(r.hi.y)), 0, height)};
    const long long minHole = static_cast<long long>(0.002f * view.size.x * view.size.y);
    // The pixels each nearer rectangle covers (their centres inside it, with a little to spare),
    // largest first.
    std::vector<PixelBox> holes;
    for (std::size_t k = 0; k < opaque.size(); ++k) {
        // In a steady-only pass the changing items are not drawn, so cutting holes for them would
        // leave gaps in the kept picture. A skip equal to the list's size leaves nothing out,
        // which is what the shadows pass.
        if (k == skip || (steadyOnly && !opaque[k].steady)) continue;
        const auto& o = opaque[k].rect;
        const PixelBox hole = o ? coveredPixels(o->lo, o->hi) : PixelBox{};
        // Holes under a fifth of a percent of the screen cost more in cut edges than they save,
        // except the squares under the discs and the ball, which lie on the pitch.
        if (o && o->depth<r.depth&& static_cast<long long>(hole.x1 - hole.x0) * (hole.y1 - hole.y0)> minHole)
            holes.push_back(hole);
        if (const auto& c = opaque[k].cover; c && c->depth < r.depth) holes.push_back(coveredPixels(c->lo, c->hi));
    }
    auto area = [](const PixelBox& b) { return static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0); };
    // Since the number of pieces is limited, the holes that save the most are cut first.
    std::stable_sort(holes.begin(), holes.end(),
                     [&](const PixelBox& a, const PixelBox& b) { return area(a) > area(b); });
    std::vector<PixelBox> parts{whole}, next;
    for (const PixelBox& hole : holes) {
        next.clear();
        for (const PixelBox& p : parts) subtract(p, hole, next);
        // A hole that would push the count past 48 is passed over and the smaller ones are still
        // tried. That only means some hidden pixels are drawn. The pieces never overlap, which
        // matters for shadows, as a pixel blended twice would come out too dark.
        if (next.size() <= 48) parts.swap(next);  // a few dozen draws at most
    }
    return parts;
}

// Draws the whole mesh once for each part and lets the scissor box limit which pixels are shaded.
// It replaces the scissor box and then switches the test off, so it must not run inside a pass
// that has a region; drawOpaquePass sees to that.
void GlRenderer::drawParts(const DrawItem& item, const std::vector<PixelBox>& parts) {
    glEnable(GL_SCISSOR_TEST);
    for (const PixelBox& b : parts) {
        glScissor(origin_.x + b.x0, origin_.y + b.y0, b.x1 - b.x0, b.y1 - b.y0);  // the view may sit off the corner
        drawMesh(item);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Sets what is the same for every mesh in a view; drawMesh adds what differs. Programs keep their
// uniforms, so drawBlended can return to this one with use() alone, provided the opaque pass has
// run first. Texture unit 0 is left active because drawMesh binds its texture without choosing a
// unit.
void GlRenderer::useMeshShader(const View& view) {
    mesh_.use();
    mesh_.set("uViewProjection", view.viewProjection);
    mesh_.set("uOrthographic", view.camera.orthographic ? 1 : 0);
    mesh_.set("uCameraPosition", view.position);
    mesh_.set("uCameraForward", view.forward);
    mesh_.set("uLightDirection", kLightDirection);
    mesh_.set("uLightColor", kLightColor);
    mesh_.set("uSkyColor", kSkyColor);
    mesh_.set("uGroundColor", kGroundColor);
    mesh_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::drawShadowPass(const FrameLists& lists, const View& view, const Pass& pass) {
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: a shadow of 0.5 over 1
    // gives 0.5 + 1 x 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Comes after the blend and depth settings on purpose: drawTransparentPass relies on them even
    // when there is no shadow to draw.
    if (std::none_of(lists.shadows.begin(), lists.shadows.end(),
                     [&](const Shadow& s) { return takes(pass, s.steady, s.box); }))
        return;
    quad_.use();
    quad_.set("uMode", 2);
    quad_.set("uColor", glm::vec4(0.02f, 0.03f, 0.05f, kShadowAlpha));
    glBindVertexArray(blob_.vao);
    for (const Shadow& s : lists.shadows) {
        if (!takes(pass, s.steady, s.box)) continue;
        // The blob is one unit across, so twice the radii is its scale.
        const glm::mat4 mvp = view.viewProjection * glm::translate(glm::mat4(1.0f), s.centre) *
                              glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * s.radii, 1.0f));
        quad_.set("uMvp", mvp);
        // Where a nearer wall or goal hides part of it (the goals' shadows), only the rest is drawn.
        const std::optional<ScreenRect> rect = pass.region ? std::nullopt : screenRectOf(s, view);
        const std::vector<PixelBox> parts =
            rect ? uncoveredParts(lists.opaque, *rect, lists.opaque.size(), view, pass.steadyOnly)
                 : std::vector<PixelBox>{};
        // A shadow hidden entirely has no parts, passes as worth cutting and is then not drawn at
        // all.
        if (!rect || !worthCutting(*rect, parts, view)) {
            gl::drawElements(GL_TRIANGLES, blob_.indexCount, GL_UNSIGNED_INT, nullptr);
            continue;
        }
        glEnable(GL_SCISSOR_TEST);
        for (const PixelBox& b : parts) {
            glScissor(origin_.x + b.x0, origin_.y + b.y0, b.x1 - b.x0, b.y1 - b.y0);
            gl::drawElements(GL_TRIANGLES, blob_.indexCount, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_SCISSOR_TEST);
    }
}

std::optional<GlRenderer::ScreenRect> GlRenderer::screenRectOf(const Shadow& shadow, const View& view) {
    glm::vec4 world[4];
    for (int k = 0; k < 4; ++k)
        world[k] = glm::vec4(shadow.centre + glm::vec3((k & 1) ? shadow.radii.x : -shadow.radii.x,
                                                       (k & 2) ? shadow.radii.y : -shadow.radii.y, 0.0f),
                             1.0f);
    // The rectangle around the blob is marked flat because all of it lies at one depth.
    return squareOnRect(world, (view.view * glm::vec4(shadow.centre, 1.0f)).z, view, true);
}

// Expects blending on and depth writes off, as drawShadowPass leaves them. Blended items are still
// tested against the opaque depths. The mask goes back on at the end so that the next region's
// opaque pass, or a clear, can write depth again.
void GlRenderer::drawTransparentPass(const FrameLists& lists, const View& view, const Pass& pass) {
    for (const DrawItem& t : lists.transparent)
        if (takes(pass, t.steady, t.box)) drawBlended(t, view);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawBlended(const DrawItem& t, const View& view) {
    if (t.kind == DrawItem::Mesh) {
        mesh_.use();
        // A see-through solid shows its front faces only: its back faces lie right behind them
        // (the goal frame's bars seen from above), and drawing both shades every pixel twice.
        if (t.mesh->closed) {
            glEnable(GL_CULL_FACE);
            frontFaceFor(t.model);
        }
        drawMesh(t);
        if (t.mesh->closed) {
            glDisable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
        }
    } else if (t.kind == DrawItem::Label) {
        const glm::vec3 p(t.model[3]);
        // Kept at the near plane or beyond, so that a label beside or behind a perspective camera
        // does not give a zero or negative view height to divide by.
        const float depth = std::max((view.view * glm::vec4(p, 1.0f)).z, view.camera.nearClip);
        // The height of the view in world units at the label's depth. An orthographic view with a
        // half height of 5 is 10 units tall at any depth, so 720 pixels give 72 pixels a unit.
        const float viewHeight = 2.0f * view.camera.halfViewHeight() * (view.camera.orthographic ? 1.0f : depth);
        drawLabel(*static_cast<const TextLabel*>(t.what), t.model, view.viewProjection, view.size.y / viewHeight);
    } else {
        drawTrail(*static_cast<const TrailRenderer*>(t.what), view.viewProjection, view.forward);
    }
}

// Expects the mesh program in use with useMeshShader's values set. The colour's three channels are
// made linear, while alpha, being a share and not a light level, goes through unchanged. The
// inverse transpose keeps normals at right angles to the surface under uneven scaling.
void GlRenderer::drawMesh(const DrawItem& t) {
    const auto* r = static_cast<const MeshRenderer*>(t.what);
    mesh_.set("uModel", t.model);
    mesh_.set("uNormalMatrix", glm::inverseTranspose(glm::mat3(t.model)));
    const glm::vec4 c = r->material.color;
    mesh_.set("uColor", glm::vec4(srgbToLinear(glm::vec3(c)), c.a));
    mesh_.set("uUnlit", r->material.unlit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, t.texture->id);
    glBindVertexArray(t.mesh->vao);
    gl::drawElements(GL_TRIANGLES, t.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::drawLabel(const TextLabel& label, const glm::mat4& model, const glm::mat4& viewProjection,
                           float pixelsPerUnit) {
    if (!textReady_) return;
    const float scaleY = glm::length(glm::vec3(model[1]));
    const int size = labelPixelSize(label.characterSize * scaleY * pixelsPerUnit);
    // Makes one line as tall as characterSize whatever size the glyphs are drawn at: a size of 0.5
    // with a line skip of 40 pixels gives 0.0125 units a pixel. The object's scale only helps
    // choose the glyph size above, since the model matrix applies it to the quads later.
    const float unitsPerPixel = label.characterSize / static_cast<float>(text_.lineSkip(size, label.bold));
    // fitText works in pixels, so the label's greatest width is converted first, and the scale it
    // returns is multiplied back into the units below.
    const TextFit fit = fitText(size, label.maxWidth / unitsPerPixel,
                                [&](int s) { return text_.widestLine(label.text, s, label.bold); });
    drawLines(label.text, fit.pixelSize, label.bold, label.align, viewProjection * model, unitsPerPixel * fit.scale,
              label.color);
}

// Draws one textured quad for each line, in a frame whose origin is the middle of the block's
// height and, by alignment, the left end, the middle or the right end of each line. The caller
// sets up blending.
void GlRenderer::drawLines(const std::string& text, int pixelSize, bool bold, TextAlign align, const glm::mat4& frame,
                           float unitsPerPixel, const glm::vec4& color) {
    const std::vector<std::string> lines = splitLines(text);
    const float skip = static_cast<float>(text_.lineSkip(pixelSize, bold)) * unitsPerPixel;
    quad_.use();
    quad_.set("uMode", 0);
    quad_.set("uFlipV", 1);
    quad_.set("uColor", color);
    quad_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(unitQuad_.vao);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextTexture* t = text_.line(lines[i], pixelSize, bold);
        // A line without a texture is skipped but keeps its place, since the positions follow the
        // index.
        if (!t) continue;
        const float w = static_cast<float>(t->width) * unitsPerPixel, h = static_cast<float>(t->height) * unitsPerPixel;
        const float x = align == TextAlign::Left ? w * 0.5f : align == TextAlign::Right ? -w * 0.5f : 0.0f;
        // Three lines sit at +1, 0 and -1 skips, the first on top; two sit at +0.5 and -0.5.
        const float y = (0.5f * static_cast<float>(lines.size() - 1) - static_cast<float>(i)) * skip;
        quad_.set("uMvp", frame * glm::translate(glm::mat4(1.0f), glm::vec3(x, y, 0.0f)) *
                              glm::scale(glm::mat4(1.0f), glm::vec3(w, h, 1.0f)));
        glBindTexture(GL_TEXTURE_2D, t->id);
        gl::drawElements(GL_TRIANGLES, unitQuad_.indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void GlRenderer::drawTrail(const TrailRenderer& trail, const glm::mat4& viewProjection, const glm::vec3& forward) {
    const auto it = trails_.find(&trail);
    if (it == trails_.end()) return;
    // ribbon_ is a member so that its memory is used again by later trails and frames; its
    // contents matter only until the upload below.
    it->second.path.ribbon(trail, Time::time(), forward, ribbon_);
    if (ribbon_.size() < 4) return;
    trail_.use();
    trail_.set("uViewProjection", viewProjection);
    glBindVertexArray(trailVao_);
    // A vertex array does not hold the general array buffer binding, so the buffer is bound again
    // before it is filled. glBufferData gives it new storage each time, so trails already drawn
    // from it in this frame are unaffected.
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbon_.size() * sizeof(TrailPath::Vertex)), ribbon_.data(),
                 GL_STREAM_DRAW);
    MemoryCount::gpuStorage(MemoryCount::Gpu::Buffer, trailVbo_, ribbon_.size() * sizeof(TrailPath::Vertex));
    gl::drawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(ribbon_.size()));
}

// Draws a rounded box in pixels with a colour gradient and a border; a border of 0 is used for
// plain fills. It relies on the blending that drawUi sets up.
void GlRenderer::drawRect(const PixelRect& rect, const glm::mat4& projection, glm::vec4 top, glm::vec4 bottom,
                          float radius, float border, glm::vec4 borderColor) {
    quad_.use();
    quad_.set("uMode", 1);
    quad_.set("uColor", top);
    quad_.set("uColor2", bottom);
    quad_.set("uBorderColor", borderColor);
    quad_.set("uRectSize", rect.size);
    // A radius above half the shorter side would make the corners overlap: 20 on a 100 x 30 box is
    // cut to 15.
    quad_.set("uRadius", std::min({radius, rect.size.x * 0.5f, rect.size.y * 0.5f}));
    quad_.set("uBorder", border);
    quad_.set("uMvp", projection * glm::translate(glm::mat4(1.0f), glm::vec3(rect.min + rect.size * 0.5f, 0.0f)) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(rect.size, 1.0f)));
    glBindVertexArray(unitQuad_.vao);
    gl::drawElements(GL_TRIANGLES, unitQuad_.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Works in view pixels with the origin at the bottom left and y upwards. There is no depth test,
// so later widgets cover earlier ones in scene order.
void GlRenderer::drawUi(Scene& scene, int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 projection =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    // Sizes are given for a view 720 pixels high, so at 1080 they grow by 1.5.
    const float scale = static_cast<float>(height) / 720.0f;
    std::vector<const Dropdown*> open;
    for (const auto& owned : scene.objects()) {
        if (!drawable(*owned)) continue;
        for (const auto& c : owned->components()) {
            if (!c->enabled()) continue;
            if (auto* t = dynamic_cast<const UIText*>(c.get()))
                drawUiText(*t, projection, scale);
            else if (auto* d = dynamic_cast<const Dropdown*>(c.get())) {
                drawDropdown(*d, projection, scale, false);
                if (d->expanded) open.push_back(d);
            }
        }
    }
    // Open lists are drawn after all the other widgets, since a widget later in the scene would
    // otherwise be drawn over them.
    for (const Dropdown* d : open) drawDropdown(*d, projection, scale, true);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawUiText(const UIText& t, const glm::mat4& projection, float scale) {
    if (!textReady_ || t.text.empty()) return;
    const int size = std::max(4, static_cast<int>(std::lround(t.fontSize * scale)));
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The anchor is a fraction of the view and the offset is in 720-high pixels: at 1280 x 720 an
    // anchor of (0.5, 1) is the point (640, 720).
    const glm::vec2 at = t.anchor * screen + t.offset * scale;
    // One pixel right and two down up to a text size of 24, then in proportion, so 2 and 4 at size
    // 48. The shadow's opacity follows the text's alpha, and so the two fade together.
    const glm::vec2 shadowOffset = glm::vec2(1.0f, -2.0f) * std::max(1.0f, static_cast<float>(size) / 24.0f);
    drawLines(t.text, size, true, t.align,
              projection * glm::translate(glm::mat4(1.0f), glm::vec3(at + shadowOffset, 0.0f)), 1.0f,
              glm::vec4(0.0f, 0.02f, 0.06f, 0.45f * t.color.a));
    drawLines(t.text, size, true, t.align, projection * glm::translate(glm::mat4(1.0f), glm::vec3(at, 0.0f)), 1.0f,
              t.color);
}

// Draws one half of the widget at a time: the box with the chosen name and arrow when list is
// false, the rows of options when it is true. drawUi calls it twice for an expanded one.
void GlRenderer::drawDropdown(const Dropdown& d, const glm::mat4& projection, float scale, bool list) {
    const glm::vec4 ink(0.10f, 0.13f, 0.20f, 1.0f), line(0.10f, 0.13f, 0.20f, 0.55f);
    // One that something covers is dimmed about as a modal screen's veil dims the scene beneath.
    const auto shade = [&d](glm::vec4 c) { return d.interactable ? c : glm::vec4(glm::vec3(c) * 0.35f, c.a); };
    const float radius = 10.0f * scale, border = 2.0f * scale;
    const int size = d.textPixelSize();
    // A name too long for its row (the box keeps room for its arrow) is drawn smaller.
    auto label = [&](const PixelRect& r, const std::string& text, glm::vec4 colour, float room) {
        if (!textReady_) return;
        const glm::vec3 at(r.min.x + Dropdown::kTextInset * scale, r.min.y + r.size.y * 0.5f, 0.0f);
        const TextFit fit = fitText(size, room, [&](int s) { return text_.width(text, s, true); });
        drawLines(text, fit.pixelSize, true, TextAlign::Left, projection * glm::translate(glm::mat4(1.0f), at),
                  fit.scale, colour);
    };
    if (!list) {
        const PixelRect box = d.headerRect();
        drawRect({box.min + glm::vec2(0.0f, -3.0f * scale), box.size}, projection, glm::vec4(0, 0, 0, 0.25f),
                 glm::vec4(0, 0, 0, 0.25f), radius, 0.0f, glm::vec4(0.0f));
        drawRect(box, projection, shade(glm::vec4(1.0f)), shade(glm::vec4(0.88f, 0.90f, 0.94f, 1.0f)), radius, border,
                 shade(line));
        // A value outside the options, such as -1 or any value when there are none, leaves the box
        // without a name.
        if (d.value >= 0 && d.value < static_cast<int>(d.options.size()))
            label(box, d.options[static_cast<std::size_t>(d.value)], shade(ink), d.headerTextRoom());
        if (textReady_) {
            const glm::vec3 caret(box.min.x + box.size.x - Dropdown::kCaretFromRight * scale,
                                  box.min.y + box.size.y * 0.5f, 0.0f);
            drawLines(d.expanded ? "\u25B2" : "\u25BC", size, true, TextAlign::Center,
                      projection * glm::translate(glm::mat4(1.0f), caret), 1.0f, shade(ink));
        }
        return;
    }
    const int n = static_cast<int>(d.options.size());
    if (n == 0) return;
    const PixelRect first = d.optionRect(0), last = d.optionRect(n - 1);
    // Taking the smaller and larger corners of the first and last rows gives the right panel
    // whether the rows run downwards or upwards.
    const glm::vec2 lo = glm::min(first.min, last.min), hi = glm::max(first.min + first.size, last.min + last.size);
    drawRect({lo + glm::vec2(0.0f, -4.0f * scale), hi - lo}, projection, glm::vec4(0, 0, 0, 0.3f),
             glm::vec4(0, 0, 0, 0.3f), radius, 0.0f, glm::vec4(0.0f));
    drawRect({lo, hi - lo}, projection, glm::vec4(0.98f, 0.98f, 1.0f, 1.0f), glm::vec4(0.93f, 0.94f, 0.97f, 1.0f),
             radius, border, line);
    for (int i = 0; i < n; ++i) {
        const PixelRect r = d.optionRect(i);
        const bool chosen = i == d.value;
        // The mark is 4 scaled pixels inside the row on every side, so a 200 x 30 row at scale 1
        // gets one of 192 x 22. It is drawn before the label so that the text lies on top.
        if (chosen)
            drawRect({r.min + glm::vec2(4.0f * scale), r.size - glm::vec2(8.0f * scale)}, projection,
                     glm::vec4(0.22f, 0.55f, 0.95f, 1.0f), glm::vec4(0.14f, 0.42f, 0.85f, 1.0f), radius * 0.7f, 0.0f,
                     glm::vec4(0.0f));
        label(r, d.options[static_cast<std::size_t>(i)], chosen ? glm::vec4(1.0f) : ink, d.optionTextRoom());
    }
}

}  // namespace discup
