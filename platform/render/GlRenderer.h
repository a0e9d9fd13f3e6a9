#pragma once
// Draws a scene with OpenGL 3.3 core (GLES 3.0-compatible shaders) into a 4x multisampled
// buffer, then resolves it to the window (no multisampling on software renderers). A frame, in order
// (one function a pass):
//   collect: the drawable meshes, labels, trails and shadows of active objects, sorted;
//   opaque meshes (lit or unlit), nearest first, depth-tested and written, back faces culled
//   (a one-sided quad seen from behind is not drawn; blended meshes are drawn two-sided,
//   except closed solids); a flat
//   backdrop is drawn only around a nearer flat opaque rectangle that hides most of it;
//   the background gradient from the main camera's background colour where nothing was drawn
//   (left out when an opaque flat mesh covers the whole screen);
//   soft blob shadows under meshes whose renderer casts shadows, on the plane under them;
//   everything blended (materials with alpha, textures with alpha, 3D text labels, trails),
//   farthest first, ties broken by sortOrder;
//   (the 3D shaders darken the corners a little: a vignette); then the flat UI (UIText, drop-downs) in creation order,
//   open lists last.
// Where the window is drawn straight (software renderers), all that has looked the same for a
// few frames is drawn once, in the order above, and kept as a still picture (a copy of the
// view). A frame then copies the picture back and draws again, whole, only the pixels of what
// changed (boxes around it, scissored): there every pass runs over everything, so the result is
// the frame drawn in full, pixel for pixel. Anything that changes leaves the picture in that
// same frame, and the picture is drawn again without it.
// Inactive objects and disabled renderers are not drawn.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Gl.h"
#include "platform/render/GlShader.h"
#include "platform/render/GpuCache.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderers.h"
#include "platform/render/StillPicture.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailPath.h"

namespace discup {

class Camera;

class GlRenderer : public RenderBackend {
public:
    using PixelBox = discup::PixelBox;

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
    // What the main camera sees this frame.
    struct View {
        const Camera& camera;
        glm::mat4 view{1.0f}, viewProjection{1.0f};
        glm::vec3 position{0.0f}, forward{0.0f, 0.0f, 1.0f};
        glm::vec2 size{0.0f};  // screen pixels
        PixelBox whole() const { return {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)}; }
    };
    // A flat mesh (or a box's near face) facing the camera square on: its pixel rectangle and
    // view depth.
    struct ScreenRect {
        glm::vec2 lo, hi;
        float depth;
        bool flat;  // the whole mesh lies in the rectangle
    };
    struct DrawItem {
        enum Kind { Mesh, Label, Trail } kind;
        long long depthKey;  // view depth in thousandths
        int sortOrder;
        const void* what;
        glm::mat4 model;
        const GpuMesh* mesh = nullptr;
        const GpuTexture* texture = nullptr;
        std::optional<ScreenRect> rect;   // opaque flat meshes facing the camera
        std::optional<ScreenRect> cover;  // opaque round solids: a square their footprint covers
        std::uint64_t hash = 0;           // of all that it looks like this frame
        bool steady = false;              // it has looked the same for the last few frames
        PixelBox box{};                   // the pixels it may cover
    };
    struct Shadow {
        glm::vec3 centre;
        glm::vec2 radii;      // the ellipse's half axes along x and y
        bool steady = false;  // as its caster
        PixelBox box{};
    };
    struct FrameLists {
        std::vector<DrawItem> opaque, transparent;
        std::vector<Shadow> shadows;
    };

    void ensureTargets(int width, int height);
    GLenum pictureFormat();
    void drawBackground(const Camera* camera, int width, int height);
    void drawScene(Scene& scene, const Camera& camera);
    View viewOf(const Camera& camera) const;
    void collectScene(Scene& scene, const View& view, FrameLists& lists);
    static Shadow shadowOf(const GpuMesh& mesh, const glm::mat4& model);
    static std::optional<ScreenRect> screenRectOf(const DrawItem& item, const View& view);
    // The opaque flat mesh that covers the whole screen, if one does.
    static const DrawItem* coversScreen(const std::vector<DrawItem>& opaque, const View& view);
    static std::uint64_t hashOf(const DrawItem& item);
    // Which items a pass draws: all; or only those that stood still (into the still picture); or
    // only those whose pixels meet `region` (scissored to it, where the picture is drawn over).
    struct Pass {
        bool steadyOnly = false;
        const PixelBox* region = nullptr;
    };
    static bool takes(const Pass& pass, bool steady, const PixelBox& box);
    // Draws the scene's passes: opaque, background (when no backdrop), shadows, blended.
    void drawPasses(const FrameLists& lists, const View& view, const DrawItem* backdrop, const Pass& pass);
    // The pixels of what did not stand still, in a few boxes that do not overlap; false when they
    // cover too much of the screen for the still picture to be worth it.
    static bool changedParts(const FrameLists& lists, const View& view, std::vector<PixelBox>& parts);
    // Puts the still picture in the view, drawing it first when what stood still changed; false
    // when it cannot be used.
    bool showPicture(const FrameLists& lists, const View& view, const DrawItem* backdrop);
    // The pixels a box in model space may cover.
    static PixelBox boxOf(const glm::vec3& lo, const glm::vec3& hi, const glm::mat4& model, const View& view);
    void drawBlended(const DrawItem& item, const View& view);
    // Whole pixels of a screen rectangle at r.depth that no nearer opaque rectangle (other than
    // opaque[skip]; only those that stood still when `steadyOnly`) hides.
    static std::vector<PixelBox> uncoveredParts(const std::vector<DrawItem>& opaque, const ScreenRect& r,
                                                std::size_t skip, const View& view, bool steadyOnly = false);
    // True when the parts leave out enough of the rectangle to be worth drawing one by one.
    static bool worthCutting(const ScreenRect& r, const std::vector<PixelBox>& parts, const View& view);
    void drawParts(const DrawItem& item, const std::vector<PixelBox>& parts);
    // For a disc, ball or post seen along its axis: a square of screen its footprint covers.
    static std::optional<ScreenRect> coverOf(const DrawItem& item, const View& view);
    // A shadow's ellipse on the screen, when it faces the camera square on.
    static std::optional<ScreenRect> screenRectOf(const Shadow& shadow, const View& view);
    // The screen rectangle of four world corners that face the camera square on at `depth` (view
    // space z); none when they lean, lie at other depths or reach the near plane.
    static std::optional<ScreenRect> squareOnRect(const glm::vec4 (&world)[4], float depth, const View& view,
                                                  bool flat);
    // Opaque meshes nearest first.
    void drawOpaquePass(const FrameLists& lists, const View& view, const Pass& pass);
    // Sets the blending of the passes after it.
    void drawShadowPass(const FrameLists& lists, const View& view, const Pass& pass);
    void drawTransparentPass(const FrameLists& lists, const View& view, const Pass& pass);
    void useMeshShader(const View& view);
    void drawMesh(const DrawItem& item);
    void drawLabel(const TextLabel& label, const glm::mat4& model, const glm::mat4& viewProjection,
                   float pixelsPerUnit);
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
    GpuMesh unitQuad_, blob_;
    GLuint emptyVao_ = 0, trailVao_ = 0, trailVbo_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0, samples_ = 0, wanted_ = 0;
    bool textReady_ = false;
    glm::ivec2 origin_{0};  // where the view sits in the window this frame

    // What stood still, drawn once into a picture.
    struct StillPicture {
        GLuint fbo = 0, color = 0;  // the picture's colours, a copy of the view
        int width = 0, height = 0;
        bool broken = false;  // the driver cannot draw into it at this size
        std::uint64_t signature = 0;
    };
    StillPicture still_;
    // What has looked the same for the last few frames goes into the still picture.
    SteadyTracker steady_{6};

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
