#pragma once
// Draws a scene with OpenGL 3.3 core (GLES 3.0-compatible shaders) into a 4x multisampled
// buffer, then resolves it to the window (no multisampling on software renderers). A frame, in order:
//   opaque meshes (lit or unlit), nearest first, depth-tested and written, back faces culled
//   (a one-sided quad seen from behind is not drawn; blended meshes are drawn two-sided);
//   the background gradient from the main camera's background colour where nothing was drawn;
//   soft blob shadows under meshes whose renderer casts shadows, on the plane under them;
//   everything blended (materials with alpha, textures with alpha, 3D text labels, trails),
//   farthest first, ties broken by sortOrder;
//   (the 3D shaders darken the corners a little: a vignette); then the flat UI (UIText, drop-downs) in creation order, open lists last.
// Inactive objects and disabled renderers are not drawn.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Gl.h"
#include <glm/mat4x4.hpp>

#include "platform/render/GlShader.h"
#include "platform/render/GpuCache.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderers.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailPath.h"

namespace discup {

class Camera;

class GlRenderer : public RenderBackend {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    // Needs a current GL context. False with a reason when shaders do not build. A missing font
    // only logs an error: the game then runs without text.
    bool open(const std::string& fontPath, std::string& error);
    // Draws the scene into the window's back buffer (Screen's size in pixels).
    void render(Scene& scene) override;
    int samples() const { return samples_; }

private:
    struct Transparent;
    void ensureTargets(int width, int height);
    void drawBackground(const Camera* camera, int width, int height);
    void drawScene(Scene& scene, const Camera& camera);
    void drawMesh(const Transparent& item);
    void drawLabel(const TextLabel& label, const glm::mat4& model, const glm::mat4& viewProjection, float pixelsPerUnit);
    void drawTrail(const TrailRenderer& trail, const glm::mat4& viewProjection, const glm::vec3& forward);
    void drawUi(Scene& scene, int width, int height);
    void drawUiText(const UIText& text, const glm::mat4& projection, float scale);
    void drawDropdown(const Dropdown& dropdown, const glm::mat4& projection, float scale, bool list);
    void drawRect(const PixelRect& rect, const glm::mat4& projection, glm::vec4 top, glm::vec4 bottom, float radius,
                  float border, glm::vec4 borderColor);
    // Draws lines of text; `at` is the anchor point in the plane of `frame` (pixels or world units).
    void drawLines(const std::string& text, int pixelSize, bool bold, TextAlign align, const glm::mat4& frame,
                   float unitsPerPixel, const glm::vec4& color);

    GlShader mesh_, quad_, trail_, screen_;
    std::unique_ptr<GpuCache> cache_;  // made in open(), once the renderer is known
    TextRenderer text_;
    GpuMesh unitQuad_;
    GLuint emptyVao_ = 0, trailVao_ = 0, trailVbo_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0, samples_ = 0, wanted_ = 0;
    bool textReady_ = false;

    // Fragments shaded per frame (DISCUP_FRAME_STATS=1 and GL_ARB_pipeline_statistics_query):
    // a ring of queries read a few frames late, so that reading never waits for the GPU.
    void beginFrameStats();
    void endFrameStats();
    static constexpr int kStatQueries = 4;
    GLuint statQueries_[kStatQueries] = {};
    bool statsOn_ = false;
    std::vector<double> fragmentsPerPixel_;

    struct TrailEntry {
        TrailPath path;
        std::uint64_t seenFrame = 0;
    };
    std::unordered_map<const TrailRenderer*, TrailEntry> trails_;
    std::vector<TrailPath::Vertex> ribbon_;
    std::uint64_t frame_ = 0;
};

}  // namespace discup
