/*
 * Holds the GLSL text of the renderer's programs as vertex and fragment pairs, each put behind
 * header(). The halves of a pair meet through out and in variables of the same name and type, so
 * they change together. Attribute locations are fixed in the text and must agree with the vertex
 * arrays, as uiVertex's five do with UiRenderer's constructor.
 */
#include "render/gl/ShaderSources.h"

namespace render {

std::string ShaderSources::header() {
    // GLSL wants #version before any other code, so this leads each source; the macro must be a
    // string literal to be joined here.
    return "#version " CORVALIN_GLSL_VERSION "\nprecision highp float;\n";
}

// Lit per vertex: the pieces are flat faces and the curved walls smooth enough that it looks the
// same as per pixel, at a fraction of the cost on a software rasterizer. The vertices come in
// world space with their colour and surface, so a whole frame is one draw.
std::string ShaderSources::litVertex() {
    // A face turned up and straight at the light gets 0.36 + 0.2 + 0.58 = 1.14 of its colour, one
    // turned down and away from it 0.36. aSurface is highlight strength, exponent and rim
    // strength; the exponent must be above zero, as pow(0, 0) is undefined.
    return header() + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aSurface;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uLightDir;
out vec3 vColor;
void main() {
    vec3 n = normalize(aNormal);
    vec3 l = normalize(uLightDir);
    vec3 v = normalize(uEye - aPosition);
    float diffuse = max(dot(n, l), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    float specular = pow(max(dot(n, normalize(l + v)), 0.0), aSurface.y) * aSurface.x;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * aSurface.z;
    vColor = aColor.rgb * (0.36 + 0.2 * sky + 0.58 * diffuse) + vec3(specular + rim);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
}

// Opaque: the alpha a lit piece would carry is never blended, so only its colour is interpolated.
std::string ShaderSources::litFragment() {
    return header() + R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";
}

std::string ShaderSources::backgroundVertex() {
    // No camera here: corners at -1 and 1 fill the viewport.
    return header() + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
)";
}

std::string ShaderSources::backgroundFragment() {
    return header() + R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    // The picture is stored top row first.
    fragColor = vec4(texture(uTexture, vec2(vUv.x, 1.0 - vUv.y)).rgb * uColor.rgb, 1.0);
}
)";
}

std::string ShaderSources::glowVertex() {
    // A corner at 0.5 gives vLocal 1, so the glow's radius is half of uSize.
    return header() + R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform vec3 uCenter;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uSize;
out vec2 vLocal;
void main() {
    vLocal = aPosition.xy * 2.0;
    vec3 world = uCenter + (uRight * aPosition.x + uUp * aPosition.y) * uSize;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
}

std::string ShaderSources::glowFragment() {
    // Zero alpha with a scaled colour adds light under premultiplied blending and dims nothing
    // behind it.
    return header() + R"(
in vec2 vLocal;
uniform vec4 uColor;
uniform float uIntensity;
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    float a = pow(clamp(1.0 - d, 0.0, 1.0), 2.0) * uIntensity;
    fragColor = vec4(uColor.rgb * a, 0.0);
}
)";
}

std::string ShaderSources::particleVertex() {
    // The shape arrives as a float, so 0.5 is added before the cut to int: 2.999 still gives 3. A
    // streak is stretched before the turn, to lie along its angle; vLocal keeps the unstretched
    // corner, so the fade stretches too.
    return header() + R"(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 iPositionSize;
layout(location = 4) in vec4 iColor;
layout(location = 5) in vec2 iAngleShape;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
flat out int vShape;
void main() {
    int shape = int(iAngleShape.y + 0.5);
    vec2 c = aCorner;
    if (shape == 4) c.x *= 3.0;
    float s = sin(iAngleShape.x), k = cos(iAngleShape.x);
    vec2 r = vec2(c.x * k - c.y * s, c.x * s + c.y * k);
    vLocal = aCorner * 2.0;
    vColor = iColor;
    vShape = shape;
    vec3 world = iPositionSize.xyz + (uRight * r.x + uUp * r.y) * iPositionSize.w;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
}

// Shapes: 0 dot, 1 ring, 2 star, 3 square, 4 streak, 5 diamond.
std::string ShaderSources::particleFragment() {
    // The ring peaks at radius 0.75 and fades out 1/8 either side; the star's abs(cos(2.5 t))
    // peaks five times a turn, for five points. Dots and streaks share the last branch.
    return header() + R"(
in vec2 vLocal;
in vec4 vColor;
flat in int vShape;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a;
    if (vShape == 1) {
        a = clamp(1.0 - abs(r - 0.75) * 8.0, 0.0, 1.0) + 0.15 * step(r, 0.75);
    } else if (vShape == 2) {
        float t = atan(vLocal.y, vLocal.x);
        float edge = 0.45 + 0.55 * pow(abs(cos(t * 2.5)), 4.0);
        a = clamp((edge - r) * 10.0, 0.0, 1.0);
    } else if (vShape == 3) {
        vec2 q = abs(vLocal);
        a = clamp((0.8 - max(q.x, q.y)) * 12.0, 0.0, 1.0);
    } else if (vShape == 5) {
        a = clamp((0.9 - abs(vLocal.x) * 0.8 - abs(vLocal.y)) * 10.0, 0.0, 1.0);
    } else {
        a = clamp(1.0 - r, 0.0, 1.0);
        a *= a;
    }
    if (a <= 0.0) discard;
    fragColor = vColor * a;
}
)";
}

std::string ShaderSources::trailVertex() {
    return header() + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
}

// Trails are coloured per vertex, their alpha blended.
std::string ShaderSources::trailFragment() {
    return header() + R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";
}

// Modes: 0 a rounded rectangle, 1 a glyph (coverage in the red channel), 2 a picture, 3 a glyph's
// outline (its coverage in the green channel, drawn in uOutline).
std::string ShaderSources::uiVertex() {
    // Pixels, y up, to clip space: in a viewport 540 wide, x = 270 gives 0 and 540 gives 1.
    return header() + R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aRadiusMode;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vRadiusMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vRadiusMode = aRadiusMode;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

std::string ShaderSources::uiFragment() {
    // d is the signed distance to the rounded box, negative inside. With half size 50 by 20 and
    // radius 10, the point (50, 0) gives q = (10, -10) and d = 0, so coverage 0.5: the edge
    // softens over one pixel. The result is premultiplied, as UiRenderer's blend function expects.
    return header() + R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vRadiusMode;
uniform sampler2D uTexture;
uniform vec4 uOutline;
out vec4 fragColor;
void main() {
    // Without branches: a software renderer runs every side of a branch on a varying, so one
    // texture read and one distance serve all four modes.
    float mode = vRadiusMode.y;
    float radius = vRadiusMode.x;
    vec2 q = abs(vShape.xy) - vShape.zw + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    vec4 t = texture(uTexture, vUv);
    float coverage = mode < 0.5 ? clamp(0.5 - d, 0.0, 1.0) : (mode < 1.5 ? t.r : (mode < 2.5 ? t.a : 0.0));
    vec3 rgb = mode > 1.5 ? vColor.rgb * t.rgb : vColor.rgb;
    float rim = mode > 2.5 ? t.g * uOutline.a : 0.0;
    fragColor = vec4(rgb * coverage + uOutline.rgb * rim, coverage + rim) * vColor.a;
}
)";
}

}  // namespace render
