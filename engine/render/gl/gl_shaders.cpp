/*
 * Holds the GLSL sources and turns them into the renderer's six linked programs. One lit vertex
 * and fragment pair serves four variants, told apart by the defines BuildLit passes along, while
 * depth and flat are linked with none. Build calls down through Link to Compile, and a failure
 * comes back up as a zero id with its log text, prefixed on the way. Uniform locations, the
 * texture unit and the block bindings are settled once, right after linking. A GL context must be
 * current for all of it, and `gles` picks the version line that context has to accept.
 */
#include "engine/render/gl/gl_shaders.h"

#include <string>
#include <vector>

namespace dw::gl {
namespace {

// Written for both GLSL 3.30 core and GLSL ES 3.00: only the first lines differ.
const char* const kLitVertex = R"(
invariant gl_Position;  // the depth pass and the lit passes must reach the same depths
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 6) in vec4 aColor;  // vertex colour; white when the mesh has none
#ifdef SKINNED
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
layout(std140) uniform Bones { mat4 uBones[128]; };
#endif
#ifdef BATCHED
// Merged static pieces: each vertex names its piece (member); the piece's local lights are up
// to 8 indices into the scene's local lights, -1 ending the list.
layout(location = 5) in float aMember;
layout(std140) uniform MemberLights { ivec4 uMemberLights[2 * BATCH_MEMBERS]; };
#endif
#ifdef INSTANCED
// Copies of one mesh: each instance brings its placement and its local light list.
layout(location = 7) in mat4 aModel;
layout(location = 11) in mat3 aNormalMatrix;
layout(location = 14) in ivec4 aLightsA;
layout(location = 15) in ivec4 aLightsB;
#define MODEL aModel
#define NORMAL_MATRIX aNormalMatrix
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#define MODEL uModel
#define NORMAL_MATRIX uNormalMatrix
#endif
#ifdef LIGHT_LISTS
flat out ivec4 vLightsA;
flat out ivec4 vLightsB;
#endif
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 n = aNormal;
#ifdef SKINNED
  mat4 skin = aWeights.x * uBones[int(aJoints.x)] + aWeights.y * uBones[int(aJoints.y)] +
              aWeights.z * uBones[int(aJoints.z)] + aWeights.w * uBones[int(aJoints.w)];
  p = skin * p;
  n = mat3(skin) * n;
#endif
  vec4 world = MODEL * p;
  vWorldPos = world.xyz;
  vNormal = NORMAL_MATRIX * n;
  vUv = aUv;
  vColor = aColor;
#ifdef BATCHED
  int member = int(aMember + 0.5);
  vLightsA = uMemberLights[2 * member];
  vLightsB = uMemberLights[2 * member + 1];
#endif
#ifdef INSTANCED
  vLightsA = aLightsA;
  vLightsB = aLightsB;
#endif
  gl_Position = uViewProj * world;
}
)";

// AddLight fades point and spot lights by (1 - x²)², x being distance over range: at 5 of 10 units
// x is 0.5 and 0.5625 is left, at the range nothing. A spot reaches full strength a fifth of the
// way from its edge cosine to 1, so an edge of 0.5 is full at 0.6. Light and spot directions are
// used as given and must have unit length. Linear fog from 10 to 50 keeps 0.75 visible at distance
// 20, so a quarter of the fog colour is mixed in; alpha stays untouched.
const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uSpecular;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz: position, or direction towards the light; w: 0 directional, 1 point, 2 spot
uniform vec4 uLightColor[8];  // rgb: colour * intensity; w: range
uniform vec4 uLightSpot[8];   // xyz: spot direction; w: cosine of the half cone
uniform vec4 uFogColor;       // rgb; a: 1 when fog is on
uniform vec4 uFogParams;      // x: mode (0 linear, 1 exp, 2 exp2), y: density, z: start, w: end
#ifdef LIGHT_LISTS
// Merged pieces and instances: uLightCount counts the directional lights only; the piece's own
// local lights follow.
flat in ivec4 vLightsA;
flat in ivec4 vLightsB;
layout(std140) uniform SceneLights {
  vec4 uScenePos[SCENE_LIGHTS];
  vec4 uSceneColor[SCENE_LIGHTS];
  vec4 uSceneSpot[SCENE_LIGHTS];
};
#endif
layout(location = 0) out vec4 fragColor;

vec3 gDiffuse;
vec3 gSpec;

void AddLight(vec4 pos, vec4 color, vec4 spot, vec3 n, vec3 v) {
  vec3 l;
  float att = 1.0;
  if (pos.w < 0.5) {
    l = pos.xyz;
  } else {
    vec3 d = pos.xyz - vWorldPos;
    float len = length(d);
    l = d / max(len, 1e-4);
    float x = clamp(len / max(color.w, 1e-4), 0.0, 1.0);
    att = (1.0 - x * x) * (1.0 - x * x);
    if (pos.w > 1.5) {
      float c = dot(-l, spot.xyz);
      att *= smoothstep(spot.w, mix(spot.w, 1.0, 0.2), c);
    }
  }
  float ndl = max(dot(n, l), 0.0);
  gDiffuse += color.rgb * ndl * att;
  vec3 h = normalize(l + v);
  gSpec += color.rgb * pow(max(dot(n, h), 0.0), 32.0) * uSpecular * att * step(0.0, ndl);
}

float FogAmount(float d) {
  if (uFogColor.a < 0.5) return 0.0;
  float visible;
  if (uFogParams.x < 0.5) visible = (uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 1e-4);
  else if (uFogParams.x < 1.5) visible = exp(-uFogParams.y * d);
  else visible = exp(-(uFogParams.y * d) * (uFogParams.y * d));
  return 1.0 - clamp(visible, 0.0, 1.0);
}

void main() {
  vec4 albedo = uColor * vColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  vec3 toEye = uCameraPos - vWorldPos;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  if (dot(n, v) < 0.0) n = -n;  // two-sided planes stay lit on both sides
  gDiffuse = uAmbient;
  gSpec = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    AddLight(uLightPos[i], uLightColor[i], uLightSpot[i], n, v);
  }
#ifdef LIGHT_LISTS
  // The piece's own lights, nearest first as chosen for it alone; -1 after the last.
  int k[8] = int[8](vLightsA.x, vLightsA.y, vLightsA.z, vLightsA.w, vLightsB.x, vLightsB.y, vLightsB.z, vLightsB.w);
  for (int j = 0; j < 8; ++j) {
    if (k[j] < 0) break;
    AddLight(uScenePos[k[j]], uSceneColor[k[j]], uSceneSpot[k[j]], n, v);
  }
#endif
  vec3 lit = albedo.rgb * gDiffuse + gSpec + uEmissive;
  fragColor = vec4(mix(lit, uFogColor.rgb, FogAmount(dist)), albedo.a);
}
)";

// Depth only: the lit vertex shader with a fragment shader that writes no colour.
const char* const kDepthFragment = R"(
void main() {}
)";

// Slot 3 is a colour here but joints in the mesh programs, so a vertex array laid out for one kind
// does not fit the other.
const char* const kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// The three factors multiply, so white is neutral: UI quads are drawn with a white tint, sprites
// with white vertices.
const char* const kFlatFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * uTint * texture(uTexture, vUv); }
)";

// Returns 0 on failure with the shader object already deleted, so the caller has nothing to free.
// `error` may be null.
GLuint Compile(GLenum kind, const std::string& source, std::string* error) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The length is 0 when the driver has no log; one zeroed char still makes log.data() a
    // terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Both stages get the same head, so a variant's `flat out` light lists in the vertex shader meet
// matching inputs in the fragment shader.
GLuint Link(bool gles, const std::string& defines, const char* vs, const char* fs, std::string* error) {
  // #version has to come first and the defines before the source that tests them. GLSL ES has no
  // default float precision in fragment shaders, so they would not compile there without the
  // precision lines.
  const std::string head = std::string(gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n") + defines;
  GLuint v = Compile(GL_VERTEX_SHADER, head + vs, error);
  // Skipped once the vertex stage has failed, which keeps the vertex log in `error`; a zero f then
  // stands for either failure.
  GLuint f = v ? Compile(GL_FRAGMENT_SHADER, head + fs, error) : 0;
  if (!f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion and go away with the program, which leaves p as
  // the one object to manage.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Plain and Skinned are lit by the uniform arrays of 8 lights alone; Batched and Instanced add up
// to 8 local lights from a list per piece or instance.
enum class LitKind { Plain, Skinned, Batched, Instanced };

// Looks up the same names for each kind. A uniform the variant lacks, such as uModel when
// instanced, gives -1, which glUniform calls silently ignore. On success the new program is left
// in use.
bool BuildLit(LitProgram& out, bool gles, LitKind kind, std::string* error) {
  std::string defines;
  // Array sizes come from the C++ constants, so shader and buffers change together. SceneLights
  // takes 3 * 128 * 16 = 6144 bytes and MemberLights 2 * 256 * 16 = 8192, within the 16384 bytes
  // that GL 3.3 and ES 3.0 guarantee for a uniform block; keep to that when raising them.
  const std::string lightLists = "#define LIGHT_LISTS 1\n#define SCENE_LIGHTS " + std::to_string(kSceneLights) + "\n";
  if (kind == LitKind::Skinned) defines = "#define SKINNED 1\n";
  if (kind == LitKind::Batched)
    defines = "#define BATCHED 1\n" + lightLists + "#define BATCH_MEMBERS " + std::to_string(kBatchMembers) + "\n";
  if (kind == LitKind::Instanced) defines = "#define INSTANCED 1\n" + lightLists;
  out.id = Link(gles, defines, kLitVertex, kLitFragment, error);
  if (!out.id) return false;
  const GLuint p = out.id;
  out.model = glGetUniformLocation(p, "uModel");
  out.viewProj = glGetUniformLocation(p, "uViewProj");
  out.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
  out.color = glGetUniformLocation(p, "uColor");
  out.emissive = glGetUniformLocation(p, "uEmissive");
  out.specular = glGetUniformLocation(p, "uSpecular");
  out.texture = glGetUniformLocation(p, "uTexture");
  out.ambient = glGetUniformLocation(p, "uAmbient");
  out.cameraPos = glGetUniformLocation(p, "uCameraPos");
  out.lightCount = glGetUniformLocation(p, "uLightCount");
  out.lightPos = glGetUniformLocation(p, "uLightPos");
  out.lightColor = glGetUniformLocation(p, "uLightColor");
  out.lightSpot = glGetUniformLocation(p, "uLightSpot");
  out.fogColor = glGetUniformLocation(p, "uFogColor");
  out.fogParams = glGetUniformLocation(p, "uFogParams");
  // glUniform1i writes to the program in use, so p must be bound first. The value stays with the
  // program, so draws need not set the texture unit again.
  glUseProgram(p);
  glUniform1i(out.texture, 0);
  const auto bind = [p](const char* name, GLuint binding) {
    const GLuint block = glGetUniformBlockIndex(p, name);
    // An unknown block name gives GL_INVALID_INDEX, and passing that on would raise a GL error.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(p, block, binding);
  };
  if (kind == LitKind::Skinned) bind("Bones", kBonesBinding);
  if (kind == LitKind::Batched || kind == LitKind::Instanced) bind("SceneLights", kSceneLightsBinding);
  if (kind == LitKind::Batched) bind("MemberLights", kMemberLightsBinding);
  return true;
}

}  // namespace

// All or nothing: the first failure releases the programs already built and reports, for example,
// "skinned program: vertex shader: ..." with the driver's log. Ids are overwritten without being
// deleted, so call Release before building again.
bool Programs::Build(bool gles, std::string* error) {
  std::string e;
  const auto fail = [&](const char* which) {
    if (error) *error = std::string(which) + " program: " + e;
    Release();
    return false;
  };
  if (!BuildLit(lit, gles, LitKind::Plain, &e)) return fail("lit");
  if (!BuildLit(skinned, gles, LitKind::Skinned, &e)) return fail("skinned");
  if (!BuildLit(batched, gles, LitKind::Batched, &e)) return fail("batched");
  if (!BuildLit(instanced, gles, LitKind::Instanced, &e)) return fail("instanced");
  // With no defines the lit vertex shader places vertices by uModel alone, so this program takes
  // neither skinned nor instanced meshes. Sharing that source, with its invariant gl_Position, is
  // what lets a lit pass land on the same depths.
  depth.id = Link(gles, "", kLitVertex, kDepthFragment, &e);
  if (!depth.id) return fail("depth");
  depth.model = glGetUniformLocation(depth.id, "uModel");
  depth.viewProj = glGetUniformLocation(depth.id, "uViewProj");
  flat.id = Link(gles, "", kFlatVertex, kFlatFragment, &e);
  if (!flat.id) return fail("flat");
  flat.transform = glGetUniformLocation(flat.id, "uTransform");
  flat.texture = glGetUniformLocation(flat.id, "uTexture");
  flat.tint = glGetUniformLocation(flat.id, "uTint");
  glUseProgram(flat.id);
  glUniform1i(flat.texture, 0);
  glUseProgram(0);
  // Meshes without vertex colours leave the attribute off: its current value, white, stands in.
  glVertexAttrib4f(kColor, 1, 1, 1, 1);
  return true;
}

// Zeroed ids make a second call harmless. Uniform locations keep their old values and mean nothing
// until the next Build.
void Programs::Release() {
  for (GLuint* p : {&lit.id, &skinned.id, &batched.id, &instanced.id, &depth.id, &flat.id}) {
    if (*p) glDeleteProgram(*p);
    *p = 0;
  }
}

}  // namespace dw::gl
