// The shader sources and their compiling.
#include <string>

#include "engine/render/GLRendererImpl.h"

namespace engine {

// ---- shaders ---------------------------------------------------------------------------------

// The mesh programs share one vertex stage; each pass gets its own small program, so the software
// rasteriser runs no branch of another pass per pixel. OUTLINE pushes the hull out along the
// smoothed normal; LIT passes what the toon lighting reads.
const char* const kMeshVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aSmooth;
layout(location = 4) in float aPart;  // a packed group's part; 0 (the attribute's default) elsewhere
uniform mat4x3 uParts[MAX_PARTS];      // each part's model matrix (its last row is always 0 0 0 1)
uniform vec4 uPartColors[MAX_PARTS];   // each part's material colour
uniform mat4 uViewProj;
uniform float uOutline;  // world units pushed along the smoothed normal
#ifdef LIT
uniform vec3 uCamPos;
uniform vec3 uLightDir;  // towards the light
#endif
out vec4 vColor;  // the material's colour times the vertex's
#ifdef LIT
// The surface's facing of the light, the camera and the half-way vector: the toon steps are taken
// per pixel on these, so a pixel does no normalising.
out vec3 vFacing;
#endif
void main() {
  int part = int(aPart + 0.5);
  mat4x3 model = uParts[part];
  // The cofactors of the model's 3x3 (its inverse transpose times its determinant, the sign put
  // back): three cross products instead of a second matrix read per part and vertex.
  mat3 m = mat3(model);
  mat3 normalMat = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  normalMat *= sign(dot(m[0], normalMat[0]));
  vec4 w = vec4(model * vec4(aPos, 1.0), 1.0);
#ifdef OUTLINE
  w.xyz += normalize(normalMat * aSmooth) * uOutline;
#endif
#ifdef LIT
  vec3 n = normalize(normalMat * aNormal);
  vec3 V = normalize(uCamPos - w.xyz);
  vFacing = vec3(dot(n, uLightDir), max(dot(n, V), 0.0), max(dot(n, normalize(uLightDir + V)), 0.0));
#endif
  vColor = uPartColors[part] * aColor;
  gl_Position = uViewProj * w;
}
)";

const char* const kToonFS = R"(
in vec4 vColor;
in vec3 vFacing;  // light, camera, half-way
uniform vec3 uShadeLit;   // shade colour x ambient x 2
uniform vec4 uRim;        // rgb x a
uniform vec4 uFlashColor;
uniform float uFlash;     // 0..1
uniform float uBands;
uniform vec3 uLightColor;  // colour times intensity
out vec4 fragColor;
void main() {
  float ndl = vFacing.x;
  float lit;
  if (uBands > 2.5)
    lit = 0.5 * smoothstep(-0.3, -0.22, ndl) + 0.5 * smoothstep(0.38, 0.46, ndl);
  else
    lit = smoothstep(0.0, 0.07, ndl);
  vec3 col = vColor.rgb * mix(uShadeLit, uLightColor, lit);
  col += uRim.rgb * (smoothstep(0.58, 0.72, 1.0 - vFacing.y) * (0.35 + 0.65 * lit));
  col += vec3(0.22) * (smoothstep(0.955, 0.975, vFacing.z) * lit);
  fragColor = vec4(mix(col, uFlashColor.rgb, uFlash), vColor.a);
}
)";

// Like the other mesh fragment stages this relies on a version header: without one GLSL falls back
// to 1.10, which knows no `in` or `out` here.
const char* const kUnlitFS = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Alpha is forced to 1, so the alpha of uColor has no effect. The vertex stage still writes
// vColor, which this stage may leave unread.
const char* const kOutlineFS = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb, 1.0); }
)";

// Camera-facing quads and flat decals: particles, lines, bars, text, blob shadows.
const char* const kSpriteVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aParam;
layout(location = 4) in vec4 aOutline;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec2 vParam;
out vec4 vOutline;
void main() {
  vUV = aUV;
  vColor = aColor;
  vParam = aParam;
  vOutline = aOutline;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The look travels as a float and is rounded, so interpolation error cannot pick a neighbouring
// branch; a value without a branch, such as 0, gives a plain filled quad. fwidth keeps the crisp
// edges about one pixel wide at any distance. A pill of aspect 4 spans -2 to 2 in x, with cap
// centres at -1.5 and 1.5. In look 6 the outline only fills what the glyph leaves: fill 0.25 over
// a full, opaque outline gives edge 0.75 and alpha 1. The division returns the colour to straight,
// not premultiplied, alpha.
const char* const kSpriteFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in vec2 vParam;  // x: look, y: width / height of the quad (pills)
in vec4 vOutline;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  float a = 1.0;
  int look = int(vParam.x + 0.5);
  float d = length(vUV * 2.0 - 1.0);
  if (look == 1) {            // soft puff
    a = clamp(1.0 - d, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
  } else if (look == 2) {     // crisp disc
    float fw = max(fwidth(d), 1e-4);
    a = 1.0 - smoothstep(1.0 - fw, 1.0, d);
  } else if (look == 3) {     // texture (glyphs)
    fragColor = vColor * texture(uTex, vUV);
    return;
  } else if (look == 4) {     // pill: rounded ends, crisp edge
    float aspect = max(vParam.y, 1.0);
    vec2 p = (vUV - 0.5) * vec2(aspect, 1.0);
    vec2 q = abs(p) - vec2(aspect * 0.5 - 0.5, 0.0);
    float dist = length(max(q, 0.0)) - 0.5;
    float fw = max(fwidth(dist), 1e-4);
    a = 1.0 - smoothstep(-fw, 0.0, dist);
  } else if (look == 5) {     // blob shadow
    a = 1.0 - smoothstep(0.25, 1.0, d);
  } else if (look == 6) {     // label glyph over its baked outline (red: fill, green: outline)
    vec2 t = texture(uTex, vUV).rg;
    float fill = t.r * vColor.a, edge = t.g * vOutline.a * (1.0 - fill);
    float alpha = fill + edge;
    fragColor = vec4((vColor.rgb * fill + vOutline.rgb * edge) / max(alpha, 1e-4), alpha);
    return;
  }
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Positions are in pixels and the y axis is not flipped: on an 800 by 600 screen (0, 0) goes to
// clip (-1, -1) and (400, 300) to the centre. uScreen must be set and non-zero before drawing.
const char* const kUIVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// There is no untextured branch: a plain rectangle needs a white texel under its coordinates to
// keep its vertex colour.
const char* const kUIFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)";

// Full-screen: the background gradient and the fade.
const char* const kFullVS = R"(#version 330 core
out float vY;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vY = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind everything drawn
}
)";

// The single triangle reaches y = 3 in clip space, where vY is 2, but across the visible screen vY
// runs from 0 at the bottom to 1 at the top. Alpha is mixed too, so a translucent pair of colours
// can serve as a fade.
const char* const kFullFS = R"(#version 330 core
in float vY;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vY, 0.0, 1.0)); }
)";

// Returns a shader the caller must delete, or 0 with the reason in `error`, which may be null.
GLuint Compile(GLenum kind, const char* header, const char* src, std::string* error) {
  GLuint s = glCreateShader(kind);
  const char* parts[2] = {header, src};
  // GLSL wants the version line ahead of all other code, so the header goes in as the first
  // string; without a header `src` must bring its own.
  if (header)
    glShaderSource(s, 2, parts, nullptr);
  else
    glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Returns a program owned by the caller, or 0 on failure with no GL object left behind.
GLuint Link(const char* vs, const char* fs, std::string* error, const char* vsHeader, const char* fsHeader,
            ProgramCache* cache) {
  uint64_t key = 0;
  if (cache && cache->Enabled()) {
    // The headers are part of the key because the mesh programs share kMeshVS and differ in their
    // defines; a key of the sources alone would mix up their vertex stages.
    key = cache->Key({vsHeader, vs, fsHeader, fs});
    // A zero from the cache is not an error: it falls through to a normal compile.
    if (GLuint p = cache->Load(key)) return p;
  }
  GLuint v = Compile(GL_VERTEX_SHADER, vsHeader, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fsHeader, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  // The hint only counts for a link that follows it, so it has to be set before glLinkProgram.
  if (cache && cache->Enabled()) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(p);
  // GL only flags an attached shader for deletion, so the program keeps both until it is deleted
  // itself.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  // Reached only after a successful link, so a broken program never enters the cache.
  if (cache && cache->Enabled()) cache->Store(key, p);
  return p;
}

}  // namespace engine
