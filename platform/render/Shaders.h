#pragma once
// GLSL bodies for the renderer (the version line is added by GlShader). They use nothing beyond
// GLSL ES 3.00. Colours: textures are sampled linear (sRGB formats), material colours are
// linearised on the CPU; lit output is encoded back with a gamma of 2.2.

namespace discup::shaders {

// The vignette darkens the corners of the 3D picture (the flat UI stays clear): a factor from
// the fragment's place on the screen. uVignette 0 turns it off.
#define DISCUP_VIGNETTE                                                 \
    "uniform vec2 uViewport;\n"                                         \
    "uniform vec2 uOrigin;\n"                                           \
    "uniform float uVignette;\n"                                        \
    "float vignette() {\n"                                              \
    "    vec2 p = (gl_FragCoord.xy - uOrigin) / uViewport - 0.5;\n"     \
    "    p.x *= uViewport.x / uViewport.y * 0.75;\n"                    \
    "    return 1.0 - uVignette * smoothstep(0.35, 0.95, length(p));\n" \
    "}\n"

// Meshes: a key light from the upper left, in front of the table; a sky/ground ambient; a
// specular highlight and a rim term that make bevelled disc edges catch the light.
inline constexpr const char* meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* meshFragment = "precision highp float;\n" DISCUP_VIGNETTE R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;  // linear
uniform int uUnlit;
uniform int uOrthographic;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uLightDirection;   // toward the light
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec4 fragColor;

// c^(1/2.2) from a square root and a small correction (within 1%): pow() costs a software
// renderer more than the rest of the shader.
vec3 toDisplay(vec3 c) {
    vec3 s = sqrt(max(c, vec3(0.0)));
    return s + 0.13 * s * (1.0 - s);
}

void main() {
    vec4 tex = texture(uTexture, vUv);
    vec4 base = uColor * tex;
    if (uUnlit == 1) {
        fragColor = vec4(toDisplay(base.rgb) * vignette(), base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = uOrthographic == 1 ? -uCameraForward : normalize(uCameraPosition - vWorld);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = normalize(uLightDirection);
    float diffuse = max(dot(n, l), 0.0);
    // Up is toward the camera side of the table (-z).
    float skyward = clamp(0.5 - 0.5 * n.z, 0.0, 1.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, skyward);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), 80.0) * 0.12;
    float facing = max(dot(n, v), 0.0);
    float rim = pow(1.0 - facing, 3.0) * 0.3;
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular + uSkyColor * rim;
    // A soft shoulder instead of clipping bright highlights.
    lit = lit / (1.0 + 0.12 * lit);
    fragColor = vec4(toDisplay(lit * 1.12) * vignette(), base.a);
}
)";

// Flat quads: text, UI panels and blob shadows. Colours here are display (sRGB) colours.
//   uMode 0: a line of text, white of the coverage in the texture's red channel, times colour (uFlipV
//            flips rows, for text surfaces whose first row is the top);
//   uMode 1: rounded rectangle of uRectSize pixels, corner uRadius, vertical gradient from
//            uColor (top) to uColor2 (bottom), a uBorder-wide line of uBorderColor;
//   uMode 2: soft elliptic shadow blob of colour uColor (solid core, soft edge).
inline constexpr const char* quadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* quadFragment = "precision highp float;\n" DISCUP_VIGNETTE R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uMode;
uniform int uFlipV;
uniform vec4 uColor;
uniform vec4 uColor2;
uniform vec4 uBorderColor;
uniform vec2 uRectSize;
uniform float uRadius;
uniform float uBorder;
out vec4 fragColor;
void main() {
    if (uMode == 0) {
        vec2 uv = uFlipV == 1 ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
        fragColor = vec4(1.0, 1.0, 1.0, texture(uTexture, uv).r) * uColor;
        fragColor.rgb *= vignette();
    } else if (uMode == 1) {
        vec2 p = (vUv - 0.5) * uRectSize;
        vec2 q = abs(p) - (0.5 * uRectSize - vec2(uRadius));
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - uRadius;
        float coverage = clamp(0.5 - d, 0.0, 1.0);
        vec4 fill = mix(uColor2, uColor, vUv.y);
        float edge = clamp(d + uBorder + 0.5, 0.0, 1.0) * step(0.01, uBorder);
        vec4 c = mix(fill, uBorderColor, edge);
        fragColor = vec4(c.rgb, c.a * coverage);
    } else {
        float r = length(vUv * 2.0 - 1.0);
        float a = 1.0 - smoothstep(0.45, 1.0, r);
        fragColor = vec4(uColor.rgb, uColor.a * a);
    }
}
)";

// The trail ribbon: vertices carry their colour; the two sides of the strip fade out.
inline constexpr const char* trailVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
out float vSide;
void main() {
    vColor = aColor;
    vSide = (gl_VertexID % 2 == 0) ? 1.0 : -1.0;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* trailFragment = "precision highp float;\n" DISCUP_VIGNETTE R"(
in vec4 vColor;
in float vSide;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.35, 1.0, abs(vSide));
    fragColor = vec4(vColor.rgb * vignette(), vColor.a * edge);
}
)";

// The background from one whole-screen triangle on the far plane (drawn after the opaque meshes): a vertical gradient
// with a soft glow in the middle, under the same vignette as the scene.
inline constexpr const char* screenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);  // on the far plane
}
)";

inline constexpr const char* screenFragment = "precision highp float;\n" DISCUP_VIGNETTE R"(
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uAspect;
out vec4 fragColor;
void main() {
    float r = length((vUv - 0.5) * vec2(uAspect, 1.0));
    vec3 g = mix(uBottom, uTop, vUv.y);
    g += (uTop - uBottom) * 0.35 * (1.0 - smoothstep(0.0, 0.9, r));
    fragColor = vec4(g * vignette(), 1.0);
}
)";

#undef DISCUP_VIGNETTE

// The version lines put before every body: desktop GL 3.3 core, or OpenGL ES 3.0 on phones.
inline constexpr const char* desktopVersion = "#version 330 core\n";
inline constexpr const char* esVersion = "#version 300 es\n";

// Every program the renderer builds, for checks that go over all of them.
struct Program {
    const char* name;
    const char* vertex;
    const char* fragment;
};
inline constexpr Program programs[] = {
    {"mesh", meshVertex, meshFragment},
    {"quad", quadVertex, quadFragment},
    {"trail", trailVertex, trailFragment},
    {"screen", screenVertex, screenFragment},
};

}  // namespace discup::shaders
